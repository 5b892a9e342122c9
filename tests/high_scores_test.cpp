/*
 * Sends score tables through SaveHighScores and LoadHighScores by way of data/highscore.dat and
 * compares them rank by rank, so whatever the file format does to a name shows up in the result.
 * Table builds the input, and FileBytes reads the stored form where the file itself matters.
 * Ranking is tested in memory, without the file. Saves meant to fail run in child processes,
 * because they change the user id or the limits of the process they run in.
 */
#include "store/high_scores.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/scratch_dir.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

class HighScoresTest : public ScreenTest {
 protected:
  // Gives an empty string when the file cannot be opened.
  static std::string FileBytes() {
    std::ifstream in("data/highscore.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  ScratchDir scratch_{"scores"};
};

// Ranks start at 1 and follow the order given, with no sorting: {500, 400} makes p1 with 500
// points and time 10, then p2 with 400 and time 20. Ranks past the end of the list keep their
// defaults.
HighScoreTable Table(std::initializer_list<int> scores) {
  HighScoreTable t;
  int r = 1;
  for (int s : scores) {
    t[r] = {"p" + std::to_string(r), s, 10 * r};
    ++r;
  }
  return t;
}

// ScrambleText is its own inverse, so the same call restores the text. Repeating one character
// puts each of the 95 printable bytes at every place, and varying the length would expose a
// scramble that depends on it.
TEST_F(HighScoresTest, EveryPrintableByteScramblesIntoASafeByteAtThe32FirstPlaces) {
  for (size_t length = 1; length <= 32; ++length) {
    for (int c = 32; c <= 126; ++c) {
      std::string text(length, static_cast<char>(c));
      std::string scrambled = ScrambleText(text);
      ASSERT_EQ(ScrambleText(scrambled), text);
      for (size_t i = 0; i < length; ++i) {
        auto b = static_cast<uint8_t>(scrambled[i]);
        ASSERT_TRUE(b != ',' && b != '\r' && b != '\n' && b != 0) << length << " " << c;
        // The first place has a stricter rule: blanks and quotes are allowed further on, but not
        // here.
        if (i == 0) {
          ASSERT_TRUE(b != ' ' && b != '\t' && b != '"') << c;
        }
      }
    }
  }
}

TEST_F(HighScoresTest, TablesRoundTripThroughTheFile) {
  HighScoreTable t = Table({900, 400, 300, 200, 100});
  t[1].name = " lead, \"q\" &\t";
  t[2].name = std::string(kMaxNameLength, '~');
  t[5] = {"", 2147483647, -1};
  SaveHighScores(t);
  std::string bytes = FileBytes();
  // One line end for each rank, so no stored name may add another.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 5);
  HighScoreTable back = LoadHighScores();
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(back[r].name, t[r].name) << r;
    EXPECT_EQ(back[r].score, t[r].score) << r;
    EXPECT_EQ(back[r].time, t[r].time) << r;
  }
}

// Every byte the prompt takes, at every place of the longest name: printable
// ASCII is kept as typed, a byte beyond it is kept or stored as '?', and the
// rest of the table reads back whole.
TEST_F(HighScoresTest, EveryByteTheNamePromptTakesRoundTripsAtEveryPlace) {
  int questionMarks = 0;
  for (int c = 32; c <= 255; ++c) {
    HighScoreTable t = Table({900, 400, 300, 200, 100});
    t[2].name = std::string(kMaxNameLength, static_cast<char>(c));
    SaveHighScores(t);
    HighScoreTable back = LoadHighScores();
    // The length must hold before the loop below indexes the name.
    ASSERT_EQ(back[2].name.size(), kMaxNameLength) << c;
    for (size_t i = 0; i < kMaxNameLength; ++i) {
      auto b = static_cast<unsigned char>(back[2].name[i]);
      // 127 is no printable character, so it falls under the looser rule with the bytes above it.
      if (c <= 126) {
        ASSERT_EQ(b, c) << c << " at " << i;
      } else {
        ASSERT_TRUE(b == c || b == '?') << c << " at " << i;
        questionMarks += b == '?';
      }
    }
    for (int r : {1, 3, 4, 5}) {
      ASSERT_EQ(back[r].name, t[r].name) << c;
      ASSERT_EQ(back[r].score, t[r].score) << c;
      ASSERT_EQ(back[r].time, t[r].time) << c;
    }
    ASSERT_EQ(back[2].score, 400) << c;
  }
  // Without this, the '?' alternative above could go unused and nobody would notice.
  EXPECT_GT(questionMarks, 0) << "some byte beyond ASCII would have broken the file";
}

TEST_F(HighScoresTest, ALongerNameIsCutToTheLongestKept) {
  HighScoreTable t = Table({900, 400, 300, 200, 100});
  t[1].name = std::string(40, 'W');
  SaveHighScores(t);
  EXPECT_EQ(LoadHighScores()[1].name, std::string(kMaxNameLength, 'W'));
}

TEST_F(HighScoresTest, AMissingFileReadsAsAnEmptyTable) {
  HighScoreTable t = LoadHighScores();
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(t[r].name, "");
    EXPECT_EQ(t[r].score, 0);
  }
  // Even a single point beats the zero scores of an empty table.
  EXPECT_EQ(InsertHighScore(t, 1, 5), 1);
}

TEST_F(HighScoresTest, NewScoresTakeTheirRankAboveEqualOnes) {
  struct Case {
    // A new 300 ties with rank 3, takes it and pushes the old 300 to rank 4; 99 is below the last
    // score, so the result is 0, meaning no rank.
    int score;
    int rank;
  } cases[] = {{300, 3}, {100, 5}, {99, 0}, {0, 0}, {-5, 0}, {501, 1}, {500, 1}};
  for (const auto& c : cases) {
    HighScoreTable t = Table({500, 400, 300, 200, 100});
    ASSERT_EQ(InsertHighScore(t, c.score, 77), c.rank) << c.score;
    if (c.rank == 0) continue;
    EXPECT_EQ(t[c.rank].score, c.score);
    EXPECT_EQ(t[c.rank].time, 77);
    // An entry at rank 5 has nothing below it to check.
    if (c.rank < 5) {
      EXPECT_EQ(t[c.rank + 1].name, "p" + std::to_string(c.rank));  // moved down with its data
      EXPECT_EQ(t[c.rank + 1].time, 10 * c.rank);
    }
  }
  HighScoreTable t = Table({500, 400, 300, 200, 100});
  InsertHighScore(t, 300, 1);
  EXPECT_EQ(t[5].score, 200);  // the old 100 dropped out
  HighScoreTable empty;
  // A zero would tie with the empty entries, yet it earns no rank.
  EXPECT_EQ(InsertHighScore(empty, 0, 1), 0);
}

// A save that fails leaves the old file as it was: with the directory closed
// to the writer (root writes anywhere, so the writer drops to nobody), and with
// the write cut short by a file size limit.
[[noreturn]] void SaveAsNobody() {
  if (::geteuid() == 0) {
    // Real, effective and saved ids all change, so root's rights are gone for good in this child.
    // Code 3 keeps a failed drop from passing as a completed save.
    if (::setresuid(65534, 65534, 65534) != 0) std::_Exit(3);
  } else {
    fs::permissions("data", fs::perms::owner_read | fs::perms::owner_exec);
  }
  SaveHighScores(Table({999}));
  // Code 0 says only that the save returned; the parent judges the file.
  std::_Exit(0);
}

[[noreturn]] void SaveIntoAFullDisk() {
  // By default this signal kills the process; ignored, the write past the limit returns an error
  // that the save has to handle.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{10, 10};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  SaveHighScores(Table({999, 888, 777}));
  std::_Exit(0);
}

TEST_F(HighScoresTest, AFailedSaveKeepsTheOldFile) {
  SaveHighScores(Table({500, 400}));
  const std::string old = FileBytes();
  EXPECT_EXIT(SaveAsNobody(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(FileBytes(), old);
  EXPECT_EXIT(SaveIntoAFullDisk(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(FileBytes(), old);
  EXPECT_FALSE(fs::exists("data/highscore.dat.new"));
}

}  // namespace
}  // namespace tarvel
