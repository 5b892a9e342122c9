// Stored replays watched in the real window: one with a clock reading
// forged to -10^12 s ends by one Esc, and one recorded by tarvel-script,
// whose sleeps are sliced to the millisecond, plays through to its end by
// itself. Watching writes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

#include "real_play/x_session.h"
#include "store/replay_file.h"
#include "support/game_dir.h"
#include "support/replay_edit.h"
#include "support/run_program.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

const fs::path kScripted = TARVEL_REPLAYS_DIR "/arcade-script.tvr";

std::map<std::string, std::string> Files(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[entry.path().string()] = Slurp(entry.path());
  }
  return files;
}

class ReplayWindow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(x_.ok()) << "no X server: run under xvfb_run.sh"; }
  void TearDown() override {
    if (game_ > 0) KillAndReap(game_);
    std::cerr << "the game's stderr: " << Slurp(dir_.root() / "game.err") << "\n";
    EXPECT_EQ(Files(dir_.data()), before_) << "watching wrote to the player's data";
  }

  void Watch(const fs::path& file) {
    Launch launch;
    launch.argv = {TARVEL_PROGRAM, "--replay", file.string()};
    launch.dir = dir_.root();
    launch.setEnv = {"SDL_AUDIODRIVER=dummy"};
    const int err =
        ::open((dir_.root() / "game.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(err, 0);
    game_ = Spawn(launch, 1, err);
    ::close(err);
    ASSERT_GT(game_, 0);
    ASSERT_TRUE(x_.FindWindow("Tarvel!", 15000)) << "no window";
  }
  std::optional<int> EndsWithin(int ms) {
    std::optional<int> status = ExitWithin(game_, ms);
    if (status) game_ = -1;
    return status;
  }

  XSession x_;
  GameDir dir_{"replay-window"};
  std::map<std::string, std::string> before_ = Files(dir_.data());
  pid_t game_ = -1;
};

// The first reading a second or so into the game that can be forged to
// -10^12 s and still check out: one in the middle of a sleep, which goes on
// either way. The window slept 10^6 s at it, deaf to Esc.
fs::path ForgedClock(const fs::path& dir) {
  fs::path forged = dir / "forged-clock.tvr";
  for (int step = 0; step < 200; ++step) {
    std::ofstream(forged, std::ios::binary)
        << EditedReplay(kScripted, step * 0.0005, ReadingForged(-1e12));
    Launch check;
    check.argv = {TARVEL_CHECK, "replay", forged.string()};
    if (RunToEnd(check).status == 0) return forged;
  }
  ADD_FAILURE() << "no reading can be forged and still check out";
  return forged;
}

TEST_F(ReplayWindow, AForgedClockReplayEndsByOneEsc) {
  ASSERT_NO_FATAL_FAILURE(Watch(ForgedClock(dir_.root())));
  ASSERT_FALSE(EndsWithin(3000)) << "the replay ended before the watcher did";
  x_.Tap("Escape", 70);
  const std::optional<int> status = EndsWithin(2000);
  ASSERT_TRUE(status) << "Esc did not end the replay";
  EXPECT_EQ(*status, 0);
}

// Its file's length of play and then some: played at a sleep to the next
// refresh for each millisecond slice it took twenty times as long.
TEST_F(ReplayWindow, AScriptedReplayPlaysThroughToItsEnd) {
  ReplayRecord record;
  std::string why;
  ASSERT_TRUE(ReadReplayFile(kScripted.string(), record, why)) << why;
  ASSERT_NO_FATAL_FAILURE(Watch(kScripted));
  const std::optional<int> status = EndsWithin((record.time + 60) * 1000);
  ASSERT_TRUE(status) << "the replay did not end";
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace tarvel
