// Arbitrary bytes as each layer of a replay file: the whole file, the
// snapshot of the game's starting state and the seam's stream. What reads
// must read back the same: a decoded file encodes and decodes to the same
// record, a restored snapshot is taken again byte for byte, and a stream that
// passes the check reads to its end.
#include "fuzz_support.h"
#include "game/replay_snapshot.h"
#include "platform/seam_codec.h"
#include "store/replay_file.h"

namespace {

using tarvel::fuzz::Expect;

bool SameRecord(const tarvel::ReplayRecord& a, const tarvel::ReplayRecord& b) {
  return a.mode == b.mode && a.score == b.score && a.time == b.time && a.explodes == b.explodes &&
         a.landings == b.landings && a.date == b.date && a.rules == b.rules &&
         a.snapshot == b.snapshot && a.stream == b.stream;
}

void FuzzFile(const std::vector<uint8_t>& bytes) {
  tarvel::ReplayRecord record;
  std::string why;
  if (!tarvel::DecodeReplay(bytes, record, why)) {
    Expect(!why.empty(), "a refused file gave no reason");
    return;
  }
  const std::string again = tarvel::EncodeReplay(record);
  tarvel::ReplayRecord back;
  Expect(tarvel::DecodeReplay({again.begin(), again.end()}, back, why), "a re-encoded file failed");
  Expect(SameRecord(record, back), "a re-encoded file read back different");
}

void FuzzSnapshot(const std::vector<uint8_t>& bytes) {
  std::string why;
  tarvel::Game game;
  if (!tarvel::RestoreSnapshot(game, bytes, why)) return;
  Expect(tarvel::TakeSnapshot(game) == bytes, "a restored snapshot was taken back different");
}

void FuzzStream(const std::vector<uint8_t>& bytes) {
  std::string why;
  if (!tarvel::CheckSeamStream(bytes, why)) return;
  tarvel::SeamReader reader(bytes);
  tarvel::SeamEvent event = reader.Next();
  Expect(event == tarvel::SeamEvent::Start, "a checked stream did not start with the input");
  while (event != tarvel::SeamEvent::End) {
    Expect(event != tarvel::SeamEvent::Bad, "a checked stream failed to read");
    event = reader.Next();
  }
  Expect(reader.AtEnd(), "a checked stream ended before its bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  FuzzFile(bytes);
  FuzzSnapshot(bytes);
  FuzzStream(bytes);
  return 0;
}
