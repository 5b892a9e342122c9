// The real window on a 2560 x 1440 screen: its first size, real clicks at
// scaled and letterboxed positions, the pointer over the bars, and
// fullscreen under a window manager.
// Runs under xvfb_run.sh with TARVEL_XVFB_SCREEN=2560x1440x24.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "common/png_writer.h"
#include "gfx/assets.h"
#include "gfx/screen.h"
#include "real_play/x_session.h"
#include "support/drawn_on_shot.h"
#include "support/game_dir.h"
#include "support/run_program.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

using Check = std::function<bool(const Picture&)>;

class DisplayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.ok()) << "no X server: run under xvfb_run.sh";
    std::filesystem::create_directories(TARVEL_SHOTS_DIR);
  }
  void TearDown() override {
    if (game_ > 0) KillAndReap(game_);
    if (manager_ > 0) KillAndReap(manager_);
    std::cerr << "the game's output: " << Slurp(dir_.root() / "game.out") << "\n";
  }

  // In the background, its output kept in game.out.
  pid_t Background(const Launch& launch) {
    int out =
        ::open((dir_.root() / "game.out").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_t pid = out >= 0 ? Spawn(launch, out, out) : -1;
    if (out >= 0) ::close(out);
    return pid;
  }

  void Start() {
    Launch launch;
    launch.argv = {TARVEL_PROGRAM};
    launch.dir = dir_.root();
    launch.setEnv = {"SDL_AUDIODRIVER=dummy"};
    game_ = Background(launch);
    ASSERT_GT(game_, 0);
    ASSERT_TRUE(x_.FindWindow("Tarvel!", 15000));
  }

  // Looks until the check passes; the last look is saved either way.
  Picture WaitFor(const std::string& name, const Check& check, int timeoutMs = 10000) {
    Picture shot;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < end) {
      seen = x_.Grab(shot) && check(shot);
      if (!seen) SleepFor(50);
    }
    std::string file = std::string(TARVEL_SHOTS_DIR) + "/" + name + ".png";
    WritePng(file, shot.width, shot.height, shot.pixels.data(), PngChannels::Rgb);
    EXPECT_TRUE(seen) << "not seen: " << name << " (" << file << ")";
    return shot;
  }

  static Check SizeIs(int width, int height) {
    return [=](const Picture& p) { return p.width == width && p.height == height; };
  }

  static void Xdotool(const std::vector<std::string>& args) {
    Launch launch;
    launch.argv = {"/usr/bin/xdotool", "search", "--sync", "--name", "^Tarvel!"};
    launch.argv.insert(launch.argv.end(), args.begin(), args.end());
    ASSERT_EQ(RunToEnd(launch).status, 0) << "xdotool failed";
  }

  XSession x_;
  GameDir dir_{"display-window"};
  pid_t game_ = -1;
  pid_t manager_ = -1;
};

bool Black(uint32_t p) {
  return (p & 0xFFFFFF) == 0;
}

// The columns [left, right) of every row are black: a bar.
bool BarBlack(const Picture& p, int left, int right) {
  for (int y = 0; y < p.height; ++y) {
    for (int x = left; x < right; ++x) {
      if (!Black(p.At(x, y))) return false;
    }
  }
  return true;
}

// The frame shown at a whole scale from column left of the window on: the
// top left pixel of each square.
Picture FrameAt(const Picture& window, int left, int scale) {
  Picture frame;
  frame.width = 640;
  frame.height = 480;
  frame.pixels.assign(640 * 480, 0);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x)
      frame.pixels[y * 640 + x] = window.At(left + scale * x, scale * y);
  }
  return frame;
}

// The window at scale 2: each frame pixel must be a 2 x 2 square of one
// colour, else the scale was not crisp.
int SquaresNotWhole(const Picture& window) {
  int broken = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint32_t p = window.At(2 * x, 2 * y);
      broken += p != window.At(2 * x + 1, 2 * y) || p != window.At(2 * x, 2 * y + 1) ||
                p != window.At(2 * x + 1, 2 * y + 1);
    }
  }
  return broken;
}

// The game's pointer at frame pixel (x, y) of a window shown at a whole scale.
Check PointerDrawnAt(int left, int scale, int x, int y) {
  return [=](const Picture& p) {
    return ShotShowsDrawing(FrameAt(p, left, scale),
                            [&] { PutImage(x, y, Pictures.PointerImage, PutMode::Masked, 0); });
  };
}

TEST_F(DisplayWindow, OpensAtScaleTwoAndARealClickOnNewGameOpensTheModeMenu) {
  Start();
  Picture menu = WaitFor("scale2-menu", SizeIs(1280, 960));
  SleepFor(3000);      // past the splash
  x_.Click(600, 460);  // frame (300, 230), NEW GAME
  SleepFor(1500);
  Picture shown = WaitFor("scale2-mode-menu", SizeIs(1280, 960));
  ASSERT_EQ(shown.width, 1280);
  EXPECT_EQ(SquaresNotWhole(shown), 0);
  Picture frame = FrameAt(shown, 0, 2);
  // The same click on the scripted platform, its frame compared pixel for pixel.
  RunResult scripted = RunScriptText(dir_.root(),
                                     "at 2000\nmouse 300 230\nwait 50\nclick left\nwait 1500\n"
                                     "screenshot mode.png\nend\n");
  ASSERT_EQ(scripted.status, 0) << scripted.err;
  Picture expected;
  ASSERT_TRUE(ReadPicture((dir_.root() / "mode.png").string(), expected));
  int differ = 0;
  for (size_t i = 0; i < expected.pixels.size(); ++i)
    differ += (expected.pixels[i] & 0xFFFFFF) != (frame.pixels[i] & 0xFFFFFF);
  // The twinkling stars may stand at other phases; the rows and title may not.
  EXPECT_LT(differ, 640 * 480 / 100) << "pixels unlike the scripted mode menu";
}

TEST_F(DisplayWindow, ResizedTheFrameIsLetterboxedAndExitAtItsMappedPlaceEnds) {
  Start();
  WaitFor("before-resize", SizeIs(1280, 960));
  SleepFor(3000);
  Xdotool({"windowsize", "%@", "1000", "600"});
  // 800 x 600 of picture between bars 100 pixels wide.
  Picture boxed = WaitFor("resized", [](const Picture& p) {
    return p.width == 1000 && p.height == 600 && BarBlack(p, 0, 100) && BarBlack(p, 900, 1000) &&
           !BarBlack(p, 100, 110);
  });
  // Over a bar the desktop's own pointer shows, as outside the window; over
  // the picture only the game's.
  x_.MoveTo(50, 300);
  WaitFor("pointer-on-bar", [&](const Picture&) { return x_.DesktopPointerShows(); });
  x_.MoveTo(475, 300);
  WaitFor("pointer-on-picture", [&](const Picture&) { return !x_.DesktopPointerShows(); });
  x_.Click(475, 438);  // frame (300, 350), EXIT
  std::optional<int> status = ExitWithin(game_, 10000);
  ASSERT_TRUE(status.has_value()) << "EXIT at its mapped place did not end the program";
  game_ = -1;
  EXPECT_EQ(*status, 0);
}

TEST_F(DisplayWindow, F11UnderAWindowManagerFillsTheScreenAndGivesTheOldSizeBack) {
  Launch manager;
  manager.argv = {"/usr/bin/openbox"};
  manager_ = Background(manager);
  ASSERT_GT(manager_, 0);
  SleepFor(1000);
  Start();
  WaitFor("managed", SizeIs(1280, 960));
  SleepFor(3000);
  // Frame (75, 350) at scale 2: at fullscreen the same window position is on
  // the left bar, where SDL would leave the pointer.
  x_.MoveTo(150, 700);
  WaitFor("pointer-before-fullscreen", PointerDrawnAt(0, 2, 75, 350));
  x_.Tap("F11");
  // 2560 x 1440 holds scale 3 exactly, 320 pixels of bar each side.
  Picture full = WaitFor("fullscreen", [](const Picture& p) {
    return p.width == 2560 && p.height == 1440 && BarBlack(p, 0, 320) && BarBlack(p, 2240, 2560) &&
           !BarBlack(p, 320, 330);
  });
  // The pointer stays on its frame pixel, the game's drawn there.
  WaitFor("pointer-kept-fullscreen", PointerDrawnAt(320, 3, 75, 350));
  int x = 0, y = 0;
  EXPECT_TRUE(x_.PointerAt(x, y) && x == 320 + 3 * 75 && y == 3 * 350) << x << "," << y;
  EXPECT_FALSE(x_.DesktopPointerShows());
  x_.Tap("F11");
  WaitFor("windowed-again", SizeIs(1280, 960));
  WaitFor("pointer-kept-windowed", PointerDrawnAt(0, 2, 75, 350));
  EXPECT_TRUE(x_.PointerAt(x, y) && x == 150 && y == 700) << x << "," << y;
  x_.Key("Alt_L", true);
  x_.Tap("Return");
  x_.Key("Alt_L", false);
  WaitFor("alt-enter-fullscreen", SizeIs(2560, 1440));
  x_.Key("Alt_L", true);
  x_.Tap("Return");
  x_.Key("Alt_L", false);
  WaitFor("alt-enter-windowed", SizeIs(1280, 960));
}

}  // namespace
}  // namespace tarvel
