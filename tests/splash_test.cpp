/*
 * Runs the splash on the scripted platform and checks the pixels that were shown, the time taken
 * and the key queue. A hook set with EveryCall samples the platform's pixels when the present
 * count moves, and the samples are then compared with blends worked out here. The last test checks
 * ReleaseAll on pictures made by hand.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/startup.h"
#include "game/shutdown.h"
#include "gfx/assets.h"
#include "platform/scripted_platform.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class SplashTest : public ScreenTest {};

constexpr Pixel kBack = 0xFFC80000;
constexpr Pixel kLogo = 0xFF20A0E0;

// d + floor((s - d) * (a + 1) / 256) per channel, with a true floor.
Pixel Blended(Pixel d, Pixel s, int a) {
  Pixel out = 0;
  for (int shift : {0, 8, 16}) {
    int dc = (d >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
    // Truncation would be off by one on falling channels: red from 200 to 32 at a = 1 gives -168 *
    // 2 / 256 = -1.31, which floors to -2, so 198 and not 199.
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
  SplashBackImage = Filled(kBack);
  LogoImage = Filled(kLogo);
  LogoImage->pixels[0] = 0x00FF00FF;  // a mask pixel: never drawn
  std::vector<Pixel> logo, masked;
  int64_t seen = Scripted.presents;
  EveryCall([&] {
    // The hook also runs at calls that present nothing, so an unchanged count is skipped to keep
    // one sample per frame.
    if (Scripted.presents == seen) return;
    seen = Scripted.presents;
    logo.push_back(Scripted.pixels[(57 + 20) * 640 + 150 + 20] & 0xFFFFFF);
    masked.push_back(Scripted.pixels[57 * 640 + 150] & 0xFFFFFF);
  });
  // The key arrives while the splash is still running, which lasts at least 52 * 26666 = 1386632
  // microseconds.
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
  // The first blend, at a = 1, is 0xC60101 and already differs from the background, so the search
  // cannot skip a real frame.
  EXPECT_EQ(std::vector<Pixel>(first, logo.end()), expected);
  EXPECT_TRUE(std::all_of(masked.begin(), masked.end(), [](Pixel p) { return p == 0xC80000; }));
  EXPECT_GE(took, 52 * (10000 + 16666));
  EXPECT_EQ(ReadKey(), "x");  // the splash consumes no input
  EXPECT_TRUE(std::all_of(Screen.begin(), Screen.end(), [](Pixel p) { return p == 0xFF000000; }));
}

TEST_F(SplashTest, WithoutPicturesTheScreenStaysDarkRed) {
  DestroyImage(SplashBackImage);
  DestroyImage(LogoImage);
  std::vector<Pixel> shown;
  int64_t seen = Scripted.presents;
  EveryCall([&] {
    if (Scripted.presents == seen) return;
    seen = Scripted.presents;
    shown.push_back(Scripted.pixels[240 * 640 + 320]);
  });
  ShowSplash();
  // Must stop the test here, because all_of passes on an empty list.
  ASSERT_GE(shown.size(), 52u);
  EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](Pixel p) { return p == kBack; }));
}

TEST_F(SplashTest, ReleaseAllLeavesEveryPictureNull) {
  SplashBackImage = Filled(kBack);
  BombImages[3] = CreateImage(2, 2);
  BoomImages[2][1] = CreateImage(2, 2);
  Strips[1] = CreateImage(2, 2);
  ReleaseAll();
  EXPECT_EQ(SplashBackImage, nullptr);
  EXPECT_EQ(BombImages[3], nullptr);
  EXPECT_EQ(BoomImages[2][1], nullptr);
  EXPECT_EQ(Strips[1], nullptr);
}

}  // namespace
}  // namespace tarvel
