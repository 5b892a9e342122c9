// Records a game in the real window for the stored replays (tests/replays/):
// the build's game started in the game directory TARVEL_RECORD_DIR, the mode
// TARVEL_RECORD_MODE (1 ARCADE, 2 TIMETRIAL, 3 CHALLENGE) chosen from the
// menus with real clicks, its pieces played by sight with real key presses
// up to its first level-up (CHALLENGE, once it has its explosion, paused
// until just before its two-minute deadline), a piece landed at level 2,
// then the game ended by Esc, the results taken and a name entered, as a
// player keeps a game. Run under Xvfb by tests/replays/remake_corpus.sh
// --window; skipped as a test of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "gfx/image_font.h"
#include "real_play/field_player.h"
#include "real_play/x_session.h"
#include "support/drawn_on_shot.h"
#include "support/game_dir.h"
#include "support/run_program.h"
#include "support/text_on_shot.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRowY = 232;  // the middle of menu row 1; row k is 40 (k - 1) lower
constexpr auto kChallengeDeadline = std::chrono::seconds(120);

bool SplashShowing(const Picture& s) {
  return s.At(0, 0) == 0xFFC80000 && s.At(639, 479) == 0xFFC80000;
}

bool Playing(const Picture& s) {
  return ShowsText(s, 300, 150, "Score : ");
}

bool Scored(const Picture& s) {
  return Playing(s) && !ShowsText(s, 300, 150, "Score : 0");
}

bool LevelUpShowing(const Picture& s) {
  return ShowsText(s, 100, 240, "Press space to continue") &&
         ShotShowsDrawing(s, [] { DrawText(100, 200, "LEVEL UP!", NormalFont, 1, kTextMasked); });
}

class Recorder {
 public:
  Recorder(const fs::path& dir, int mode) : dir_(dir), mode_(mode) {
    ReadPicture(GameFile("sprites/cells_2.png"), cells_);
  }
  ~Recorder() {
    if (game_ > 0) KillAndReap(game_);
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void Record() {
    ASSERT_TRUE(x_.ok()) << "no X server: run under xvfb_run.sh";
    Start();
    ASSERT_TRUE(WaitFor(SplashShowing)) << "no splash";
    ASSERT_TRUE(WaitFor([](const Picture& s) { return !SplashShowing(s); }));
    SleepFor(1000);  // the main menu fades in
    Choose();
    ASSERT_FALSE(::testing::Test::HasFailure());
    PlayToALevelUp();
    ASSERT_FALSE(::testing::Test::HasFailure());
    KeepIt();
  }

 private:
  void Start() {
    Launch launch;
    launch.argv = {TARVEL_PROGRAM};
    launch.dir = dir_;
    launch.setEnv = {"SDL_AUDIODRIVER=dummy"};
    const int err =
        ::open((dir_ / "game.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(err, 0);
    game_ = Spawn(launch, err, err);
    ::close(err);
    ASSERT_GT(game_, 0);
    ASSERT_TRUE(x_.FindWindow("Tarvel!", 30000)) << "no window";
    x_.MoveTo(600, 440);
  }

  bool WaitFor(const std::function<bool(const Picture&)>& check, int timeoutMs = 30000) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
      if (x_.Grab(shot_) && check(shot_)) return true;
      SleepFor(20);
    } while (Clock::now() < end);
    return false;
  }

  // PLAY on the main menu, then the mode's row.
  void Choose() {
    x_.Click(320, kRowY);
    x_.MoveTo(100, kRowY);
    ASSERT_TRUE(WaitFor([](const Picture& s) {
      return ShowsText(s, 140, kRowY, "The Regular Game. Excellent For Long Games!");
    })) << "no mode menu";
    x_.Click(100, kRowY + 40 * (mode_ - 1));
    x_.MoveTo(620, 20);
    ASSERT_TRUE(WaitFor(Playing)) << "no game";
    started_ = Clock::now();
  }

  void PlayToALevelUp() {
    FieldPlayer player(x_, cells_);
    bool paused = false;
    const auto end = Clock::now() + std::chrono::minutes(20);
    while (Clock::now() < end) {
      if (!x_.Grab(shot_)) continue;
      if (LevelUpShowing(shot_)) break;
      if (mode_ == 3 && !paused && Scored(shot_)) {
        // Its one explosion made: wait out the deadline in the pause.
        x_.Tap("p", 100);
        std::this_thread::sleep_until(started_ + kChallengeDeadline - std::chrono::seconds(4));
        x_.Tap("p", 100);
        paused = true;
        continue;
      }
      if (!player.SteerNewPiece(shot_)) SleepFor(20);
    }
    ASSERT_TRUE(LevelUpShowing(shot_)) << "no level-up after " << player.pieces() << " pieces";
    std::cerr << "levelled up after " << player.pieces() << " pieces\n";
    SleepFor(700);
    x_.Tap("space", 100);
    ASSERT_TRUE(WaitFor([&](const Picture& s) { return player.SteerNewPiece(s); }))
        << "no piece at level 2";
    SleepFor(2000);  // it lands
  }

  // Esc ends the game; the results are taken and a name entered.
  void KeepIt() {
    x_.Tap("Escape", 150);
    ASSERT_TRUE(WaitFor([](const Picture& s) {
      return ShowsText(s, 100, 310, "Press Escape to continue");
    })) << "no results";
    SleepFor(700);
    x_.Tap("Escape", 150);
    SleepFor(700);
    x_.Type("recorder");
    x_.Tap("Return");
    for (int waited = 0; waited < 10000 && !fs::is_directory(dir_ / "data/replays"); waited += 100)
      SleepFor(100);
    SleepFor(1000);
    ASSERT_FALSE(fs::is_empty(dir_ / "data/replays")) << "no replay kept";
  }

  XSession x_;
  fs::path dir_;
  int mode_;
  Picture cells_, shot_;
  pid_t game_ = -1;
  Clock::time_point started_;
};

TEST(RecordWindowGame, PlaysToALevelUpAndKeepsTheReplay) {
  const char* dir = std::getenv("TARVEL_RECORD_DIR");
  const char* mode = std::getenv("TARVEL_RECORD_MODE");
  if (!dir || !mode) GTEST_SKIP() << "run by tests/replays/remake_corpus.sh --window";
  Recorder(dir, std::atoi(mode)).Record();
}

}  // namespace
}  // namespace tarvel
