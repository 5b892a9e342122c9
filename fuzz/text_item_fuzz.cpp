// Arbitrary bytes through the item readers of the game's text files. The
// first byte is the plan: four 2-bit choices, used in turn, of the reader for
// each next item (text, integer, double, or text through TextNumberValue, as
// the high score file reads its numbers). The rest is the text, read until
// its end: every read that is not at the end must consume at least one byte,
// so the reads can be no more than the bytes, and a reader that stalls is
// caught on its first stalled read.
#include <cmath>

#include "fuzz_support.h"
#include "store/text_file.h"

namespace {

using tarvel::fuzz::Expect;

// An item never spans a line end, whichever way it was quoted.
void CheckTextItem(const std::string& item) {
  Expect(item.find_first_of("\r\n") == std::string::npos, "a text item holds a line end");
}

void ReadOne(tarvel::TextSource& source, int choice) {
  switch (choice) {
    case 0:
      CheckTextItem(tarvel::ReadTextItem(source));
      break;
    case 1:
      tarvel::ReadIntegerItem(source);
      break;
    case 2:
      Expect(!std::isnan(tarvel::ReadDoubleItem(source)), "a double item read as NaN");
      break;
    default: {
      const std::string item = tarvel::ReadTextItem(source);
      CheckTextItem(item);
      tarvel::TextNumberValue(item);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t plan = data[0];
  tarvel::TextSource source{{data + 1, data + size}, 0};
  const size_t length = source.bytes.size();
  for (size_t reads = 0; !tarvel::AtEndOfText(source); ++reads) {
    Expect(reads < length, "more reads than bytes");
    const size_t before = source.at;
    ReadOne(source, plan >> (2 * (reads % 4)) & 3);
    Expect(source.at > before, "a read that is not at the end consumed nothing");
    Expect(source.at <= length, "a read went past the end");
  }
  // At the end every reader gives its empty item and stays there.
  Expect(tarvel::ReadTextItem(source).empty() && tarvel::ReadIntegerItem(source) == 0 &&
             tarvel::ReadDoubleItem(source) == 0 && source.at == length,
         "a read at the end gave something");
  return 0;
}
