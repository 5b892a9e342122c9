#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "gfx/builtin_font.h"
#include "gfx/screen.h"
#include "platform/scripted_platform.h"
#include "sound/sound.h"
#include "store/settings.h"
#include "support/scratch_dir.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// A working directory holding only the default settings, which turn music on.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_ / "data/options.ini", std::ios::binary) << "-1,-1,0.15,-1,0\n";
  }
  ScratchDir scratch_{"startup"};
  const fs::path& dir_ = scratch_.path();
};

bool CellShows(int x, int y, unsigned char code) {
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      bool on = (BuiltinFont[code][row] >> (7 - col)) & 1;
      if (Screen[(y + row) * kScreenWidth + x + col] != (on ? 0xFFFFFFFFu : 0xFF000000u))
        return false;
    }
  }
  return true;
}

bool Shows(int x, int y, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!CellShows(x + 8 * static_cast<int>(i), y, text[i])) return false;
  }
  return true;
}

// The start-up lines are on the screen only until the pictures load, so a
// watcher looks for them at every platform call.
TEST_F(StartUpTest, OpensTheTitledWindowAndWritesItsLoadingLines) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool loading = false, graphics = false;
  EveryCall([&] {
    loading = loading || Shows(272, 152, "Loading...");
    graphics = graphics || (loading && Shows(0, 160, "Loading Graphics..."));
  });
  StartUp(0, nullptr);
  EveryCall(nullptr);
  EXPECT_TRUE(Scripted.open);
  EXPECT_EQ(Scripted.title, "Tarvel! v1.0 by Omrin");
  EXPECT_FALSE(Scripted.pointerVisible);
  EXPECT_TRUE(loading);
  EXPECT_TRUE(graphics);
  EXPECT_EQ(Settings.Music, -1);  // loaded from the file; the dummy driver starts
  EXPECT_EQ(Settings.FallSpeed, 0.15);
  EXPECT_TRUE(std::all_of(Screen.begin(), Screen.end(), [](Pixel p) { return p == 0xFF000000; }));
}

TEST_F(StartUpTest, ASoundStartUpThatFailsTurnsMusicOff) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  StartUp(0, nullptr);
  EXPECT_EQ(Settings.Music, 0);
  EXPECT_EQ(MenuStream, nullptr);
}

}  // namespace
}  // namespace tarvel
