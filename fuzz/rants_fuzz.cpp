// Arbitrary bytes as data/rants.txt. The remarks must be the file's text
// items in order, at most kMaxRants of them, with slot 0 left unused, and
// fewer only when the file ran out.
#include "fuzz_support.h"
#include "store/rants.h"
#include "store/text_file.h"

namespace {

using tarvel::fuzz::Expect;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tarvel::fuzz::MakeScratchDir(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarvel::fuzz::WriteFileBytes(tarvel::fuzz::ScratchPath("data/rants.txt"), data, size);
  tarvel::Remarks remarks;
  {
    const tarvel::fuzz::InScratchDir here;
    remarks = tarvel::LoadRants();
  }
  const int32_t count = remarks.RantCount;
  Expect(count >= 0 && count <= tarvel::kMaxRants, "the remark count is out of range");
  Expect(remarks.RantList[0].empty(), "slot 0 was used");
  tarvel::TextSource text{{data, data + size}, 0};
  for (int32_t n = 1; n <= count; ++n) {
    Expect(!tarvel::AtEndOfText(text), "more remarks than items");
    Expect(remarks.RantList[n] == tarvel::ReadTextItem(text), "a remark is not its item");
  }
  Expect(count == tarvel::kMaxRants || tarvel::AtEndOfText(text), "remarks stopped early");
  return 0;
}
