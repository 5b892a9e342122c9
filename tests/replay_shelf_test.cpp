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

// A kill after the table's save and before the replays moved leaves them a
// rank behind it: 35 went in at rank 3, its replay cut short. The next
// entry still finds each listed entry's replay, and deletes only those the
// saved table no longer lists, and what the cut save left.
TEST(ReplayShelfTest, ReplaysOutOfStepWithTheSavedTableFollowItAtTheNextEntry) {
  ScratchDir dir("shelf-out-of-step");
  HighScoreTable table = FullShelf();  // 50, 40, 30, 20, 10 with their files
  ASSERT_EQ(InsertHighScore(table, 35, 7), 3);
  std::ofstream("data/replays/" + ReplayFileName(3, 35, kDate + 50) + ".new") << "cut short";
  ASSERT_EQ(InsertHighScore(table, 45, 7), 2);  // 50, 45, 40, 35, 30
  KeepReplay(table, 2, kDate + 100, "new game");
  EXPECT_EQ(Shelf(), (std::map<std::string, std::string>{
                         {ReplayFileName(1, 50, kDate + 1), "game 1"},
                         {ReplayFileName(2, 45, kDate + 100), "new game"},
                         {ReplayFileName(3, 40, kDate + 2), "game 2"},
                         {ReplayFileName(5, 30, kDate + 3), "game 3"},
                     }));
}

// An entry without a replay (played before replays were kept) keeps none, and
// a tie goes to the replay of the entry that moved down, not to the one above it.
TEST(ReplayShelfTest, AnEntryWithoutAReplayNeverTakesTheReplayOfAnEqualScore) {
  ScratchDir dir("shelf-tie");
  HighScoreTable table;
  table[1] = {"OLD", 100, 1};
  table[2] = {"KEPT", 100, 2};
  fs::create_directories("data/replays");
  std::ofstream("data/replays/" + ReplayFileName(2, 100, kDate)) << "kept";
  ASSERT_EQ(InsertHighScore(table, 100, 3), 1);
  KeepReplay(table, 1, kDate + 9, "");
  EXPECT_EQ(Shelf(), (std::map<std::string, std::string>{{ReplayFileName(3, 100, kDate), "kept"}}));
}

// A player who keeps the replays elsewhere: the folder stays a link and the
// files move inside its target; a link among them is the player's and stays.
TEST(ReplayShelfTest, ALinkedFolderStaysALinkAndLinksInItAreLeftAlone) {
  ScratchDir dir("shelf-linked");
  fs::create_directories("elsewhere");
  fs::create_directories("data");
  fs::create_directory_symlink("../elsewhere", "data/replays");
  HighScoreTable table = FullShelf();
  std::ofstream("mine.tvr") << "mine";
  fs::create_symlink("../mine.tvr", "elsewhere/" + ReplayFileName(1, 77, kDate));
  ASSERT_EQ(InsertHighScore(table, 55, 7), 1);
  EXPECT_TRUE(KeepReplay(table, 1, kDate + 100, "new game").saved);
  EXPECT_TRUE(fs::is_symlink("data/replays"));
  std::map<std::string, std::string> want = {{ReplayFileName(1, 55, kDate + 100), "new game"},
                                             {ReplayFileName(1, 77, kDate), "mine"}};
  for (int r = 2; r <= 5; ++r)
    want[ReplayFileName(r, table[r].score, kDate + r - 1)] = "game " + std::to_string(r - 1);
  EXPECT_EQ(Shelf(), want);
  EXPECT_TRUE(fs::is_symlink("elsewhere/" + ReplayFileName(1, 77, kDate)));
}

// The new replay's save can fail (here data/replays is a file of the
// player's); the reason comes back and nothing else changes.
TEST(ReplayShelfTest, AFailedSaveOfTheNewReplaySaysWhy) {
  ScratchDir dir("shelf-failed");
  std::ofstream("data/replays") << "not a folder";
  HighScoreTable table;
  ASSERT_EQ(InsertHighScore(table, 10, 1), 1);
  const SaveResult result = KeepReplay(table, 1, kDate, "new game");
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.reason, "Not a directory");
  EXPECT_EQ(Slurp("data/replays"), "not a folder");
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
