// Stored replays watched in the real window: one with a clock reading
// forged to -10^12 s ends by one Esc; one recorded by tarvel-script, whose
// sleeps are sliced to the millisecond, plays through to its end by itself;
// one paused and hurried by its watcher ends with its recorded results; and
// one that cannot be watched says why in the window. Watching writes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

#include "core/rules_version.h"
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
const fs::path kWindowed = TARVEL_REPLAYS_DIR "/arcade-window.tvr";

// The pixels of the mark's word, which the game never draws in that red; the
// window opens at scale 1 on the test's screen, so they arrive unblended.
int MarkPixels(const Picture& shot) {
  return static_cast<int>(std::count(shot.pixels.begin(), shot.pixels.end(), 0xFFFF5A4Au));
}

// The message's white text on the black window.
int TextPixels(const Picture& shot) {
  return static_cast<int>(std::count(shot.pixels.begin(), shot.pixels.end(), 0xFFFFFFFFu));
}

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

// P stands the picture still with the mark over it; Right held then plays
// the rest at eight times the pace, and the replay ends by itself with the
// results its file states (a status of 0), far sooner than its pace allows.
TEST_F(ReplayWindow, PauseAndFastPlayEndAtTheRecordedResult) {
  ReplayRecord record;
  std::string why;
  ASSERT_TRUE(ReadReplayFile(kWindowed.string(), record, why)) << why;
  ASSERT_NO_FATAL_FAILURE(Watch(kWindowed));
  SleepFor(1500);
  x_.Tap("p");
  SleepFor(700);
  Picture paused;
  Picture later;
  ASSERT_TRUE(x_.Grab(paused));
  SleepFor(1000);
  ASSERT_TRUE(x_.Grab(later));
  EXPECT_GT(MarkPixels(paused), 20) << "no REPLAY mark over the picture";
  EXPECT_EQ(paused.pixels, later.pixels) << "the paused replay went on";
  x_.Tap("p");
  x_.Key("Right", true);
  const std::optional<int> status = EndsWithin(record.time * 1000 / 3);
  x_.Key("Right", false);
  ASSERT_TRUE(status) << "the hurried replay did not end within a third of its game";
  EXPECT_EQ(*status, 0);
}

struct Unwatchable {
  const char* name;
  std::function<std::string(const fs::path& dir)> file;  // the --replay argument
  std::string message;  // the line on stderr after "tarvel: ", FILE for the file
};

std::string Written(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

const Unwatchable kUnwatchable[] = {
    {"nothing-kept", [](const fs::path&) { return std::string("best"); },
     "no game has been kept yet: data/replays/ holds no replay of rank 1"},
    {"damaged",
     [](const fs::path& dir) { return Written(dir / "cut.tvr", Slurp(kWindowed).substr(0, 300)); },
     "FILE: invalid replay (damaged)"},
    {"other-rules",
     [](const fs::path& dir) {
       ReplayRecord record;
       std::string why;
       EXPECT_TRUE(ReadReplayFile(kWindowed.string(), record, why)) << why;
       record.rules = kRulesVersion + 1;
       return Written(dir / "newer.tvr", EncodeReplay(record));
     },
     "FILE: recorded with rules version " + std::to_string(kRulesVersion + 1) +
         "; this game plays version " + std::to_string(kRulesVersion)},
};

// The desktop's "Watch the best game" has no terminal: the message shows in
// the window, which a key closes, or which closes by itself in a few seconds.
TEST_F(ReplayWindow, AReplayThatCannotBeWatchedSaysWhyInTheWindow) {
  bool byItself = true;
  for (const Unwatchable& c : kUnwatchable) {
    SCOPED_TRACE(c.name);
    const std::string file = c.file(dir_.root());
    ASSERT_NO_FATAL_FAILURE(Watch(file));
    SleepFor(1000);
    Picture shot;
    ASSERT_TRUE(x_.Grab(shot));
    EXPECT_GT(TextPixels(shot), 200) << "no message in the window";
    if (!byItself) x_.Tap("space");
    const std::optional<int> status = EndsWithin(byItself ? 9000 : 2000);
    ASSERT_TRUE(status) << "the message window stayed";
    EXPECT_EQ(*status, 1);
    std::string message = c.message;
    if (message.starts_with("FILE")) message.replace(0, 4, file);
    EXPECT_EQ(Slurp(dir_.root() / "game.err"), "tarvel: " + message + "\n");
    byItself = false;
  }
}

}  // namespace
}  // namespace tarvel
