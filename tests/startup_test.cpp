#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "gfx/assets.h"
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
  Game game;
  StartUp(game, 0, nullptr);
  EveryCall(nullptr);
  EXPECT_TRUE(Scripted.open);
  EXPECT_EQ(Scripted.title, "Tarvel! v1.0 by Omrin");
  EXPECT_FALSE(Scripted.pointerVisible);
  EXPECT_TRUE(loading);
  EXPECT_TRUE(graphics);
  EXPECT_EQ(game.Settings, GameSettings{});  // loaded from the file; the dummy driver starts
  EXPECT_TRUE(std::all_of(Screen.begin(), Screen.end(), [](Pixel p) { return p == 0xFF000000; }));
}

TEST_F(StartUpTest, ASoundStartUpThatFailsTurnsMusicOff) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Game game;
  StartUp(game, 0, nullptr);
  EXPECT_EQ(game.Settings.Music, 0);
  EXPECT_EQ(Sounds.MenuStream, nullptr);
}

// The splash, shown once start-up has loaded its pictures.
class SplashTest : public ScreenTest {};

constexpr Pixel kBack = 0xFFC80000;
constexpr Pixel kLogo = 0xFF20A0E0;

// d + floor((s - d) * (a + 1) / 256) per channel, with a true floor.
Pixel Blended(Pixel d, Pixel s, int a) {
  Pixel out = 0;
  for (int shift : {0, 8, 16}) {
    int dc = (d >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
    int mixed = dc + static_cast<int>(std::floor((sc - dc) * (a + 1) / 256.0));
    out |= static_cast<Pixel>(mixed) << shift;
  }
  return out;
}

Image Filled(Pixel p) {
  Image image = CreateImage(300, 366);
  std::fill(image->pixels.begin(), image->pixels.end(), p);
  return image;
}

TEST_F(SplashTest, FadesTheLogoInAndOutOverFiftyTwoFrames) {
  Pictures.SplashBackImage = Filled(kBack);
  Pictures.LogoImage = Filled(kLogo);
  Pictures.LogoImage->pixels[0] = 0x00FF00FF;  // a mask pixel: never drawn
  std::vector<Pixel> logo, masked;
  int64_t seen = Scripted.presents;
  EveryCall([&] {
    if (Scripted.presents == seen) return;
    seen = Scripted.presents;
    logo.push_back(Scripted.pixels[(57 + 20) * 640 + 150 + 20] & 0xFFFFFF);
    masked.push_back(Scripted.pixels[57 * 640 + 150] & 0xFFFFFF);
  });
  AtMicros(NowMicros() + 300000, [] { PushKey({KeyKind::Char, 'x'}); });
  int64_t start = NowMicros();
  ShowSplash();
  int64_t took = NowMicros() - start;

  std::vector<Pixel> expected;
  for (int a = 1; a <= 251; a += 10)
    expected.push_back(Blended(kBack, kLogo, a));
  for (int a = 255; a >= 5; a -= 10)
    expected.push_back(Blended(kBack, kLogo, a));
  // Before the first frame the flood fill may show plain red; nothing after the
  // last frame is shown before the splash returns.
  auto first =
      std::find_if(logo.begin(), logo.end(), [](Pixel p) { return p != (kBack & 0xFFFFFF); });
  EXPECT_EQ(std::vector<Pixel>(first, logo.end()), expected);
  EXPECT_TRUE(std::all_of(masked.begin(), masked.end(), [](Pixel p) { return p == 0xC80000; }));
  EXPECT_GE(took, 52 * (10000 + 16666));
  EXPECT_EQ(ReadKey(), "x");  // the splash consumes no input
  EXPECT_TRUE(std::all_of(Screen.begin(), Screen.end(), [](Pixel p) { return p == 0xFF000000; }));
}

TEST_F(SplashTest, WithoutPicturesTheScreenStaysDarkRed) {
  DestroyImage(Pictures.SplashBackImage);
  DestroyImage(Pictures.LogoImage);
  std::vector<Pixel> shown;
  int64_t seen = Scripted.presents;
  EveryCall([&] {
    if (Scripted.presents == seen) return;
    seen = Scripted.presents;
    shown.push_back(Scripted.pixels[240 * 640 + 320]);
  });
  ShowSplash();
  ASSERT_GE(shown.size(), 52u);
  EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](Pixel p) { return p == kBack; }));
}

}  // namespace
}  // namespace tarvel
