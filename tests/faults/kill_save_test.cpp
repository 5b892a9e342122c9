// kill -9 at random moments of a loop of saves: each data file is always one
// whole content, the old or the new, never a piece and never missing once it
// has been written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "save_contents.h"
#include "stored_bytes.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 1000;
constexpr unsigned kSeed = 20251221;
constexpr int kLongestPauseUs = 3000;

// How often a file was found holding each content.
struct Tally {
  int a = 0, b = 0, other = 0, missing = 0, leftover = 0;
};

void Count(const fs::path& file, const std::string& a, const std::string& b, Tally& tally) {
  const std::string bytes = Slurp(file);
  if (!fs::exists(file)) {
    ++tally.missing;
  } else if (bytes == a) {
    ++tally.a;
  } else if (bytes == b) {
    ++tally.b;
  } else {
    ++tally.other;
  }
  tally.leftover += fs::exists(file.string() + ".new");
}

void Print(const char* name, const Tally& t) {
  std::printf("%s: A %d, B %d, other %d, missing %d (a .new beside it after %d kills)\n", name, t.a,
              t.b, t.other, t.missing, t.leftover);
}

// Starts the loop in dir and returns once both files are first written; -1 if it never said so.
pid_t StartSaving(const fs::path& dir) {
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return -1;
  Launch launch;
  launch.dir = dir;
  launch.argv = {TARVEL_SAVE_LOOP};
  pid_t pid = Spawn(launch, ready[1], 2);
  ::close(ready[1]);
  char byte = 0;
  const bool said = pid > 0 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (said) return pid;
  if (pid > 0) KillAndReap(pid);
  return -1;
}

TEST(KillDuringSavesTest, EachFileIsAlwaysOneWholeContent) {
  const std::string optionsA = StoredBytes([] { SaveSettings(SettingsA()); }, "data/options.ini");
  const std::string optionsB = StoredBytes([] { SaveSettings(SettingsB()); }, "data/options.ini");
  const std::string scoresA = StoredBytes([] { SaveHighScores(ScoresA()); }, "data/highscore.dat");
  const std::string scoresB = StoredBytes([] { SaveHighScores(ScoresB()); }, "data/highscore.dat");
  ASSERT_FALSE(optionsA.empty() || optionsB.empty() || scoresA.empty() || scoresB.empty());
  ASSERT_NE(optionsA.size(), optionsB.size());
  ASSERT_NE(scoresA.size(), scoresB.size());

  ScratchDir scratch("kill");
  const fs::path data = scratch.path() / "data";
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> pauseUs(0, kLongestPauseUs);
  Tally options, scores;
  for (int i = 0; i < kKills; ++i) {
    fs::remove_all(data);
    fs::create_directory(data);
    const pid_t pid = StartSaving(scratch.path());
    ASSERT_GT(pid, 0) << "the save loop did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(random)));
    ASSERT_EQ(KillAndReap(pid), 128 + SIGKILL) << "the loop ended before the kill";
    Count(data / "options.ini", optionsA, optionsB, options);
    Count(data / "highscore.dat", scoresA, scoresB, scores);
  }
  std::printf("%d kills, seed %u, 0 to %d us after the first saves:\n", kKills, kSeed,
              kLongestPauseUs);
  Print("data/options.ini", options);
  Print("data/highscore.dat", scores);
  for (const Tally* t : {&options, &scores}) {
    EXPECT_EQ(t->other, 0);
    EXPECT_EQ(t->missing, 0);
    // Both contents turn up, so the kills did land all through the loop.
    EXPECT_GT(t->a, 0);
    EXPECT_GT(t->b, 0);
  }
}

}  // namespace
}  // namespace tarvel
