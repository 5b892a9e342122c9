#include "store/rants.h"

#include "store/text_file.h"

namespace tarvel {

std::array<std::string, kMaxRants + 1> RantList;
int32_t RantCount = 0;

namespace {

// Room for a full list of remarks at the text item limit, each quoted.
constexpr size_t kRantsFileLimit = size_t{512} << 10;

}  // namespace

void LoadRants() {
  TextSource file = OpenTextFile("data\\rants.txt", kRantsFileLimit);
  int32_t n = 1;
  while (!AtEndOfText(file) && n <= kMaxRants)
    RantList[n++] = ReadTextItem(file);
  RantCount = n - 1;
}

}  // namespace tarvel
