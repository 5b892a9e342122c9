// The replays beside the high score table: a new entry at each rank keeps its
// replay there, the ones below move down, the one that drops out is deleted,
// and no file outlives its entry.
#include "store/replay_shelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/scratch_dir.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kDate = 1766275200;  // 2025-12-21 00:00:00 UTC

// Every kept file by name, with its bytes.
std::map<std::string, std::string> Shelf() {
  std::map<std::string, std::string> files;
  if (!fs::is_directory("data/replays")) return files;
  for (const auto& entry : fs::directory_iterator("data/replays"))
    files[entry.path().filename().string()] = Slurp(entry.path());
  return files;
}

// A full table of scores 50, 40, 30, 20, 10, each with its replay kept.
HighScoreTable FullShelf() {
  HighScoreTable table;
  for (int r = 1; r <= 5; ++r) {
    table[r] = {"P" + std::to_string(r), 60 - 10 * r, r};
    std::string stored = "data/replays/" + ReplayFileName(r, table[r].score, kDate + r);
    fs::create_directories("data/replays");
    std::ofstream(stored) << "game " << r;
  }
  return table;
}

TEST(ReplayShelfTest, NamesShowRankScoreAndTheDateInUtc) {
  EXPECT_EQ(ReplayFileName(1, 1130, kDate), "1-1130-20251221-000000.tvr");
  EXPECT_EQ(ReplayFileName(5, 0, kDate + 86399), "5-0-20251221-235959.tvr");
}

TEST(ReplayShelfTest, ANewEntryAtEachRankKeepsItsReplayAndDeletesTheOneThatDroppedOut) {
  for (int rank = 1; rank <= 5; ++rank) {
    ScratchDir dir("shelf-" + std::to_string(rank));
    HighScoreTable table = FullShelf();
    const int32_t score = 65 - 10 * rank;  // between the entries of rank - 1 and rank
    ASSERT_EQ(InsertHighScore(table, score, 7), rank);
    KeepReplay(table, rank, kDate + 100, "new game");

    std::map<std::string, std::string> want;
    for (int r = 1; r <= 5; ++r) {
      int was = r < rank ? r : r - 1;  // the entry's rank before the new one went in
      std::string bytes = r == rank ? "new game" : "game " + std::to_string(was);
      int64_t date = r == rank ? kDate + 100 : kDate + was;
      want[ReplayFileName(r, table[r].score, date)] = bytes;
    }
    EXPECT_EQ(Shelf(), want) << "new entry at rank " << rank;
    EXPECT_EQ(KeptReplayPath(1), "data/replays/" + want.begin()->first);
  }
}

TEST(ReplayShelfTest, FilesTheTableHasNoEntryForAreDeleted) {
  ScratchDir dir("shelf-strays");
  HighScoreTable table;
  table[1] = {"ONLY", 90, 3};
  table[2] = {"SECOND", 80, 3};
  fs::create_directories("data/replays");
  // Left from a table since reset: a replay of a score no entry holds, and one
  // beyond the entries; a name of another form is no replay of ours.
  std::ofstream("data/replays/" + ReplayFileName(1, 500, kDate)) << "stale";
  std::ofstream("data/replays/" + ReplayFileName(4, 10, kDate)) << "stale";
  std::ofstream("data/replays/notes.txt") << "mine";
  ASSERT_EQ(InsertHighScore(table, 95, 3), 1);
  KeepReplay(table, 1, kDate, "fresh");
  EXPECT_EQ(Shelf(), (std::map<std::string, std::string>{{ReplayFileName(1, 95, kDate), "fresh"},
                                                         {"notes.txt", "mine"}}));
}

TEST(ReplayShelfTest, AnEntryWithoutARecordingStillMovesTheOthersDown) {
  ScratchDir dir("shelf-unrecorded");
  HighScoreTable table = FullShelf();
  ASSERT_EQ(InsertHighScore(table, 45, 7), 2);
  KeepReplay(table, 2, kDate, "");
  std::map<std::string, std::string> shelf = Shelf();
  EXPECT_EQ(shelf.size(), 4u);
  EXPECT_EQ(shelf[ReplayFileName(1, 50, kDate + 1)], "game 1");
  EXPECT_EQ(shelf[ReplayFileName(3, 40, kDate + 2)], "game 2");
  EXPECT_EQ(shelf[ReplayFileName(5, 20, kDate + 4)], "game 4");
  EXPECT_EQ(KeptReplayPath(2), "");
}

TEST(ReplayShelfTest, NothingKeptLeavesNoFolder) {
  ScratchDir dir("shelf-empty");
  HighScoreTable table;
  ASSERT_EQ(InsertHighScore(table, 10, 1), 1);
  KeepReplay(table, 1, kDate, "");
  EXPECT_FALSE(fs::exists("data/replays"));
  EXPECT_EQ(KeptReplayPath(1), "");
}

}  // namespace
}  // namespace tarvel
