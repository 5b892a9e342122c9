#include "store/rants.h"

#include "store/text_file.h"

namespace tarvel {

Remarks LoadRants() {
  TextSource file = OpenTextFile("data\\rants.txt");
  Remarks remarks;
  int32_t n = 1;
  while (!AtEndOfText(file) && n <= kMaxRants)
    remarks.RantList[n++] = ReadTextItem(file);
  remarks.RantCount = n - 1;
  return remarks;
}

}  // namespace tarvel
