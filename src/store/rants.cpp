#include "store/rants.h"

#include "store/text_file.h"

namespace tarvel {

namespace {

// Room for a full list of remarks at the text item limit, each quoted.
constexpr size_t kRantsFileLimit = size_t{512} << 10;

}  // namespace

Remarks LoadRants() {
  TextSource file = OpenTextFile("data\\rants.txt", kRantsFileLimit);
  Remarks remarks;
  int32_t n = 1;
  while (!AtEndOfText(file) && n <= kMaxRants)
    remarks.RantList[n++] = ReadTextItem(file);
  remarks.RantCount = n - 1;
  return remarks;
}

}  // namespace tarvel
