/*
 * Checks the bomb and burst animations by the pixels they leave on the scripted screen and the
 * time they take. The fixture gives each picture a colour that encodes its frame number, so one
 * pixel tells which frame is showing. The bomb tests sample once per present while the animation
 * runs; the burst test looks after it returns.
 */
#include "game/animations.h"

#include <algorithm>
#include <vector>

#include "gfx/assets.h"
#include "platform/scripted_platform.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class AnimationsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    game.Settings.Music = 0;
    for (int f = 1; f <= 14; ++f) {
      Pictures.BombImages[f] = CreateImage(4, 4);
      // Frame 7 is 0xFF000007, which reads as 7 once the alpha is masked off.
      std::fill(Pictures.BombImages[f]->pixels.begin(), Pictures.BombImages[f]->pixels.end(),
                0xFF000000 | f);
    }
    for (int f = 1; f <= 15; ++f) {
      Pictures.ExplodeImages[f] = CreateImage(2, 2);
      // The number sits one byte higher than in the bombs: picture 14 is 0xFF000E00.
      std::fill(Pictures.ExplodeImages[f]->pixels.begin(), Pictures.ExplodeImages[f]->pixels.end(),
                0xFF000000 | f << 8);
    }
  }
  void TearDown() override { ReleaseImages(); }
  Game game;
};

TEST_F(AnimationsTest, ABombPlaysFourteenFramesWhereTheRulesPutItThenFlashesYellow) {
  // A vertical run in column 3: the bomb stands at (20 x 3 + 50, 200).
  std::vector<Pixel> frames;
  int64_t presents = Scripted.presents;
  EveryCall([&] {
    if (Scripted.presents == presents) return;
    presents = Scripted.presents;
    frames.push_back(Scripted.pixels[201 * kScreenWidth + 111] & 0xFFFFFF);
  });
  int64_t start = NowMicros();
  PlayBombAnimation(game, -1.5, 3, 15);
  int64_t took = NowMicros() - start;
  std::vector<Pixel> bombs;
  for (Pixel p : frames) {
    // Drops presents without a bomb, such as the yellow flood, while a missing, repeated or
    // reordered frame still fails the comparison.
    if (p >= 1 && p <= 14) bombs.push_back(p);
  }
  std::vector<Pixel> expected;
  for (Pixel f = 1; f <= 14; ++f)
    expected.push_back(f);
  EXPECT_EQ(bombs, expected);
  EXPECT_EQ(At(0, 0), 0xFFFFFF00u);  // the yellow flood
  EXPECT_EQ(At(639, 479), 0xFFFFFF00u);
  // Each frame sleeps 10 ms and then twice the rest of 1000/21 ms; the flash 200 ms.
  EXPECT_GE(took, 14 * 80000 + 200000);
  // A frame takes about 10 + 2 x 37.6 = 85 ms, so the whole is near 1.39 s, between the bounds of
  // 1.32 and 1.48 s.
  EXPECT_LT(took, 14 * 90000 + 220000);
}

TEST_F(AnimationsTest, TheFiveBombFormDrawsOverTheBackground) {
  Pictures.BackgroundImage = CreateImage(640, 480);
  std::fill(Pictures.BackgroundImage->pixels.begin(), Pictures.BackgroundImage->pixels.end(),
            0xFF102030);
  std::vector<Pixel> left, right, between;
  int64_t presents = Scripted.presents;
  EveryCall([&] {
    if (Scripted.presents == presents) return;
    presents = Scripted.presents;
    left.push_back(Scripted.pixels[101 * kScreenWidth + 21] & 0xFFFFFF);
    right.push_back(Scripted.pixels[101 * kScreenWidth + 521] & 0xFFFFFF);
    between.push_back(Scripted.pixels[101 * kScreenWidth + 60] & 0xFFFFFF);
  });
  PlayBombAnimation(game, kFiveBombs, 0, 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), 7u), 1);
  EXPECT_EQ(std::count(right.begin(), right.end(), 14u), 1);
  // Column 60 is clear of the left bomb's 4 pixels, so it shows the background in exactly fourteen
  // presents.
  EXPECT_EQ(std::count(between.begin(), between.end(), 0x102030u), 14);
}

TEST_F(AnimationsTest, ABurstDrawsItsPicturesWithoutTheLockAndKeepsItsTiming) {
  int64_t start = NowMicros();
  PlayBurstAnimation(60, 280);  // the streak ended in cell (3, 14)
  EXPECT_GE(NowMicros() - start, 25000);
  EXPECT_LT(NowMicros() - start, 30000);
  EXPECT_EQ(At(115, 335), 0x00000E00u);  // the 14th picture, drawn masked: alpha 0
  ReleaseImages();
  ClearScreen();
  start = NowMicros();
  PlayBurstAnimation(60, 280);  // no pictures: nothing drawn, the same wait
  EXPECT_GE(NowMicros() - start, 25000);
  // Opaque black is what ClearScreen left; a drawn picture would have left alpha 0, as above.
  EXPECT_EQ(At(115, 335), 0xFF000000u);
}

}  // namespace
}  // namespace tarvel
