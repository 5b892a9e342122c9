// The stored replays of tests/replays/, kept as a player keeps a game: one
// of each mode through a level-up, recorded by tarvel-script and in the real
// window, and files of the first format, from before replays recorded their
// rules. Each replay of this game's rules must still play out exactly as its
// file says; one of other rules must be told so. A change to the calls the
// game makes into the platform fails here until the rules version is raised
// on purpose and the replays are remade (docs/architecture.md).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "store/replay_file.h"
#include "support/game_dir.h"
#include "support/run_program.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModeNames[] = {"", "ARCADE", "TIMETRIAL", "CHALLENGE"};
constexpr const char* kRaise =
    "\nIf the game's calls into the platform changed on purpose, raise kRulesVersion "
    "(src/core/rules_version.h) and remake the stored replays (tests/replays/remake_corpus.sh).";

std::vector<fs::path> StoredReplays() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(TARVEL_REPLAYS_DIR)) {
    if (entry.path().extension() == ".tvr") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

RunResult Check(const fs::path& file) {
  Launch launch;
  launch.argv = {TARVEL_CHECK, "replay", file.string()};
  return RunToEnd(launch);
}

std::string ResultLine(const fs::path& file, const ReplayRecord& r) {
  return file.string() + ": " + kModeNames[r.mode] + " score " + std::to_string(r.score) +
         " time " + std::to_string(r.time) + " explodes " + std::to_string(r.explodes) +
         " landings " + std::to_string(r.landings) + "\n";
}

// The highest level a landing of the replay reached, from tarvel-script's digest.
int HighestLevel(const fs::path& file) {
  GameDir dir("corpus-" + file.stem().string());
  RunResult run = RunScriptText(dir.root(), "start Replay " + file.string() + "\ndigest on\n");
  EXPECT_EQ(run.status, 0) << file << run.err;
  int level = 0;
  for (const OutputWords& landing : OutputLines(run.out, "landing "))
    level = std::max(level, std::stoi(landing.at("level")));
  return level;
}

TEST(ReplayCorpusTest, EveryStoredReplayPlaysOutOrIsToldItsRules) {
  std::set<int32_t> modesKept;
  const std::vector<fs::path> files = StoredReplays();
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    ReplayRecord record;
    std::string why;
    ASSERT_TRUE(ReadReplayFile(file.string(), record, why)) << file << ": " << why;
    const RunResult checked = Check(file);
    if (record.rules != kRulesVersion) {
      EXPECT_EQ(checked.status, 1) << file;
      EXPECT_EQ(checked.out, file.string() + ": recorded with rules version " +
                                 std::to_string(record.rules) + "; this game plays version " +
                                 std::to_string(kRulesVersion) + "\n");
      continue;
    }
    EXPECT_EQ(checked.out, ResultLine(file, record)) << kRaise;
    if (checked.status != 0) {
      ADD_FAILURE() << file << ": status " << checked.status << kRaise;
      continue;
    }
    EXPECT_GE(HighestLevel(file), 2) << file << " no longer reaches a level-up";
    modesKept.insert(record.mode);
  }
  EXPECT_EQ(modesKept, (std::set<int32_t>{1, 2, 3}))
      << "every mode needs a stored replay of this game's rules: remake them with "
         "tests/replays/remake_corpus.sh";
}

}  // namespace
}  // namespace tarvel
