// Arbitrary bytes as data/highscore.dat, behind a header: the new score and
// its time (little-endian 32-bit each), a length byte and the name typed for
// it. The table is loaded, the score inserted as the high score screen does,
// and the table saved and loaded again.
//
// The file keeps a name that is printable ASCII of at most 32 bytes (the
// scramble key keeps those clear of every delimiter), and every score and
// time. So each rank must read back as saved up to the first name outside
// that promise; after it the items may shift.
#include <cstring>

#include "fuzz_support.h"
#include "store/high_scores.h"
#include "store/text_file.h"

namespace {

using tarvel::fuzz::Expect;

constexpr size_t kHeader = 9;

int32_t Le32(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return static_cast<int32_t>(v);
}

// The rank the new score must get: the first one whose score it reaches.
int ExpectedRank(const tarvel::HighScoreTable& table, int32_t score) {
  if (score <= 0) return 0;
  for (int r = 1; r <= 5; ++r) {
    if (table[r].score <= score) return r;
  }
  return 0;
}

void CheckInsert(const tarvel::HighScoreTable& before, const tarvel::HighScoreTable& after,
                 int rank, int32_t score, int32_t time) {
  Expect(rank == ExpectedRank(before, score), "the new score took the wrong rank");
  for (int r = 1; r <= 5; ++r) {
    const tarvel::HighScoreEntry& now = after[r];
    const tarvel::HighScoreEntry& was = rank == 0 || r < rank ? before[r] : before[r - 1];
    if (r == rank) {
      Expect(now.name.empty() && now.score == score && now.time == time, "the new entry is wrong");
    } else {
      Expect(now.name == was.name && now.score == was.score && now.time == was.time,
             "an entry moved wrongly");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tarvel::fuzz::MakeScratchDir(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader || size - kHeader < data[8]) return 0;
  const int32_t score = Le32(data);
  const int32_t time = Le32(data + 4);
  const size_t nameLength = data[8];
  const uint8_t* file = data + kHeader + nameLength;
  tarvel::fuzz::WriteFileBytes(tarvel::fuzz::ScratchPath("data/highscore.dat"), file,
                               size - kHeader - nameLength);

  const tarvel::fuzz::InScratchDir here;
  const tarvel::HighScoreTable loaded = tarvel::LoadHighScores();
  tarvel::HighScoreTable table = loaded;
  const int rank = tarvel::InsertHighScore(table, score, time);
  CheckInsert(loaded, table, rank, score, time);
  if (rank > 0) {
    // The name as the screen reads it from the typed line.
    tarvel::TextSource typed{{data + kHeader, data + kHeader + nameLength}, 0};
    table[rank].name = tarvel::ReadTextItem(typed);
  }
  tarvel::SaveHighScores(table);
  const tarvel::HighScoreTable back = tarvel::LoadHighScores();
  // Every entry reads back, its name as the file can keep it.
  for (int r = 1; r <= 5; ++r) {
    Expect(back[r].name == tarvel::StorableName(table[r].name) && back[r].score == table[r].score &&
               back[r].time == table[r].time,
           "a saved entry read back different");
  }
  return 0;
}
