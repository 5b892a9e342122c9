// A screen that draws the same picture again under the lock costs nothing,
// one that moves a sprite redraws only where it was and is; anything the
// layer cannot vouch for redraws the whole frame. Outside the lock, a
// full-screen blend repeated over itself skips the rows it no longer changes.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/scripted_platform.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

constexpr Pixel kBackdrop = 0xFF204060;
constexpr Pixel kMark = 0xFF0BADED;  // written behind the layer's back

Image Filled(int w, int h, Pixel p) {
  Image image = CreateImage(w, h);
  std::fill(image->pixels.begin(), image->pixels.end(), p);
  return image;
}

class RedrawTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    backdrop = Filled(kScreenWidth, kScreenHeight, kBackdrop);
    sprite = Filled(20, 20, 0xFFC08000);
    sprite->pixels[0] = kMaskColor;
  }
  // The backdrop drawn masked, then a sprite blended and drawn masked over it.
  void Frame(int x) {
    LockScreen();
    PutImage(0, 0, backdrop, PutMode::Masked, 0);
    PutImage(x, 50, sprite, PutMode::Blend, 100);
    PutImage(x + 5, 60, sprite, PutMode::Masked, 0);
    UnlockScreen();
    WaitVSync();
  }
  static void Mark(int x, int y) { Screen[y * kScreenWidth + x] = kMark; }
  static std::vector<Pixel> Picture() { return {Screen.begin(), Screen.end()}; }
  // The frame drawn in full, from a cleared screen.
  std::vector<Pixel> Fresh(int x) {
    ClearScreen();
    Frame(x);
    return Picture();
  }
  Image backdrop;
  Image sprite;
};

// The refresh still comes, with no rows: the scripted clock counts presents.
TEST_F(RedrawTest, TheSamePictureAgainDrawsNothing) {
  Frame(100);
  Mark(600, 400);
  Mark(110, 55);
  int64_t presents = Scripted.presents;
  Frame(100);
  EXPECT_EQ(At(600, 400), kMark);
  EXPECT_EQ(At(110, 55), kMark);
  EXPECT_EQ(Scripted.presents, presents + 1);
}

TEST_F(RedrawTest, AMovedSpriteRedrawsOnlyItsOldAndNewPlaces) {
  std::vector<Pixel> expected = Fresh(300);
  Frame(100);
  Mark(600, 400);
  Frame(300);
  EXPECT_EQ(At(600, 400), kMark);
  Screen[400 * kScreenWidth + 600] = expected[400 * kScreenWidth + 600];
  EXPECT_EQ(Picture(), expected);
  size_t oldPlace = 55 * kScreenWidth + 110;
  EXPECT_EQ(Scripted.pixels[oldPlace], expected[oldPlace]) << "the old place shows again";
}

// A frame past the list's length draws the rest as they come, in order: each
// dot is drawn twice, and the later one must win.
TEST_F(RedrawTest, AFrameOfVeryManyBlitsDrawsThemAllInOrder) {
  constexpr int kDots = 3000;
  std::vector<Image> dots;
  dots.reserve(2 * kDots);
  for (int i = 0; i < 2 * kDots; ++i)
    dots.push_back(Filled(1, 1, 0xFF000000 | static_cast<Pixel>(i)));
  auto draw = [&] {
    PutImage(0, 0, backdrop, PutMode::Copy, 0);
    for (int i = 0; i < 2 * kDots; ++i) {
      int place = i % kDots;
      int row = place / 600;
      PutImage(place % 600, row, dots[i], PutMode::Copy, 0);
    }
  };
  draw();
  std::vector<Pixel> expected = Picture();
  ASSERT_EQ(At(5, 0), 0xFF000000u | (kDots + 5));
  ClearScreen();
  LockScreen();
  draw();
  UnlockScreen();
  EXPECT_EQ(Picture(), expected);
}

// Each case marks a pixel that a frame drawn again must cover, does what the
// layer cannot see through, and draws the same frame again.
TEST_F(RedrawTest, WhatTheLayerCannotVouchForIsDrawnAgain) {
  struct Case {
    const char* what;
    Point mark;
    std::function<void()> action;
  };
  const Case cases[] = {
      {"a draw outside the lock", {600, 400}, [] { FillBox(0, 0, 0, 0, 0xFFFFFFFF); }},
      {"the sprite captured anew", {110, 55}, [this] { CaptureImage(0, 0, 19, 19, sprite); }},
      {"the sprite replaced", {110, 55}, [this] { sprite = Filled(20, 20, 0xFF00FF80); }},
      {"a hole in the backdrop",
       {600, 400},
       [this] {
         backdrop->pixels[7] = kMaskColor;
         backdrop->serial = NewImageSerial();
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    Frame(100);
    Mark(c.mark.x, c.mark.y);
    c.action();
    Frame(100);
    EXPECT_NE(At(c.mark.x, c.mark.y), kMark) << c.what;
    std::vector<Pixel> got = Picture();
    std::vector<Pixel> expected = Fresh(100);
    got[7] = expected[7];  // under the hole the screen keeps what it had
    EXPECT_EQ(got, expected) << c.what;
  }
}

TEST_F(RedrawTest, AReadUnderTheLockSeesTheBlitsBeforeIt) {
  LockScreen();
  PutImage(0, 0, backdrop, PutMode::Copy, 0);
  EXPECT_EQ(ReadPixel(5, 5), kBackdrop);
  PutImage(0, 0, sprite, PutMode::Copy, 0);
  Image grabbed = CreateImage(1, 1);
  CaptureImage(1, 1, 1, 1, grabbed);
  UnlockScreen();
  EXPECT_EQ(grabbed->pixels[0], 0xFFC08000u);
}

// The pause screen's way of drawing: the backdrop blended over the screen every
// pass, a box drawn over it at the pointer. The same passes drawn with the
// backdrop in two halves, which the layer does not watch, are the reference.
TEST_F(RedrawTest, ABlendRepeatedOutsideTheLockMatchesOneThatBlendsEveryRow) {
  auto passes = [](const std::function<void()>& blend) {
    ClearScreen();
    FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0xFFFFFFFF);
    std::vector<std::vector<Pixel>> seen;
    for (int pass = 0; pass < 60; ++pass) {
      blend();
      int x = std::min(pass, 40) * 9;
      int y = 100 + x / 3;
      FillBox(x, y, x + 30, y + 10, 0xFFE02020);
      if (pass % 20 == 19) seen.push_back(Picture());
    }
    return seen;
  };
  constexpr int kHalf = kScreenHeight / 2;
  Image top = Filled(kScreenWidth, kHalf, kBackdrop);
  Image bottom = Filled(kScreenWidth, kHalf, kBackdrop);
  auto halves = passes([&] {
    PutImage(0, 0, top, PutMode::Blend, 50);
    PutImage(0, kHalf, bottom, PutMode::Blend, 50);
  });
  auto watched = passes([&] { PutImage(0, 0, backdrop, PutMode::Blend, 50); });
  ASSERT_EQ(watched.size(), halves.size());
  for (size_t i = 0; i < watched.size(); ++i)
    EXPECT_EQ(watched[i], halves[i]) << "after pass " << 20 * i + 19;
  Mark(600, 400);  // a row the blend has settled
  PutImage(0, 0, backdrop, PutMode::Blend, 50);
  EXPECT_EQ(At(600, 400), kMark);
  FillBox(0, 400, 0, 400, 0xFFFFFFFF);  // written again: the row is blended again
  PutImage(0, 0, backdrop, PutMode::Blend, 50);
  EXPECT_NE(At(600, 400), kMark);
}

}  // namespace
}  // namespace tarvel
