#include "platform/letterbox.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace tarvel {
namespace {

struct FitCase {
  int windowWidth, windowHeight;
  Letterbox box;
};

const FitCase kFits[] = {
    {640, 480, {0, 0, 640, 480, ScaleKind::Whole, 1}},
    {1280, 960, {0, 0, 1280, 960, ScaleKind::Whole, 2}},
    {1920, 1440, {0, 0, 1920, 1440, ScaleKind::Whole, 3}},
    {1400, 960, {60, 0, 1280, 960, ScaleKind::Whole, 2}},      // bars left and right
    {1280, 1000, {0, 20, 1280, 960, ScaleKind::Whole, 2}},     // bars above and below
    {1100, 720, {70, 0, 960, 720, ScaleKind::Smooth, 0}},      // 1.5, bars left and right
    {960, 900, {0, 90, 960, 720, ScaleKind::Smooth, 0}},       // 1.5, bars above and below
    {1000, 600, {100, 0, 800, 600, ScaleKind::Smooth, 0}},     // 1.25
    {1920, 1080, {240, 0, 1440, 1080, ScaleKind::Smooth, 0}},  // a fullscreen desktop
    {320, 200, {26, 0, 267, 200, ScaleKind::Smooth, 0}},       // smaller than the frame
    {643, 480, {1, 0, 640, 480, ScaleKind::Whole, 1}},         // an odd bar splits low
};

TEST(LetterboxTest, TheFrameFillsAsMuchOfTheWindowAsItsProportionsAllow) {
  for (const auto& c : kFits) {
    Letterbox box = FitFrame(c.windowWidth, c.windowHeight);
    SCOPED_TRACE(testing::Message() << c.windowWidth << " x " << c.windowHeight);
    EXPECT_EQ(box.x, c.box.x);
    EXPECT_EQ(box.y, c.box.y);
    EXPECT_EQ(box.width, c.box.width);
    EXPECT_EQ(box.height, c.box.height);
    EXPECT_EQ(box.kind, c.box.kind);
    EXPECT_EQ(box.scale, c.box.scale);
  }
}

// Along a row (or column) of the picture, window pixels step through every
// frame pixel in order, each frame pixel starting where FrameToWindow says;
// one past the picture on either side is a bar.
void ExpectExactAlong(const Letterbox& box, bool across) {
  int length = across ? box.width : box.height;
  int frameLength = across ? kScreenWidth : kScreenHeight;
  int start = across ? box.x : box.y;
  int expected = 0;
  for (int w = start; w < start + length; ++w) {
    int fx = -1, fy = -1;
    int wx = across ? w : box.x;
    int wy = across ? box.y : w;
    ASSERT_TRUE(WindowToFrame(box, wx, wy, fx, fy)) << w;
    int got = across ? fx : fy;
    if (got != expected) {
      ASSERT_EQ(got, expected + 1) << "a frame pixel skipped at window pixel " << w;
      expected = got;
    }
    int startX = 0, startY = 0;
    FrameToWindow(box, fx, fy, startX, startY);
    EXPECT_LE(across ? startX : startY, w);
  }
  EXPECT_EQ(expected, frameLength - 1);
  int fx = 0, fy = 0;
  EXPECT_FALSE(WindowToFrame(box, across ? start - 1 : box.x, across ? box.y : start - 1, fx, fy));
  EXPECT_FALSE(
      WindowToFrame(box, across ? start + length : box.x, across ? box.y : start + length, fx, fy));
}

TEST(LetterboxTest, EveryFramePixelHasItsOwnWindowRangeAndTheBarsAreOutside) {
  for (const auto& c : kFits) {
    if (c.windowWidth < kScreenWidth) continue;  // a smaller window cannot show every pixel
    SCOPED_TRACE(testing::Message() << c.windowWidth << " x " << c.windowHeight);
    Letterbox box = FitFrame(c.windowWidth, c.windowHeight);
    ExpectExactAlong(box, true);
    ExpectExactAlong(box, false);
  }
}

TEST(LetterboxTest, AWholeScaleGivesEachFramePixelASquareOfWindowPixels) {
  Letterbox box = FitFrame(1400, 960);  // scale 2, 60 pixels of bar on the left
  struct Case {
    int wx, wy;
    bool inside;
    int fx, fy;
  } cases[] = {
      {59, 0, false, 0, 0},       {60, 0, true, 0, 0},         {61, 1, true, 0, 0},
      {62, 2, true, 1, 1},        {1339, 959, true, 639, 479}, {1340, 959, false, 0, 0},
      {700, 400, true, 320, 200},
  };
  for (const auto& c : cases) {
    int fx = 0, fy = 0;
    ASSERT_EQ(WindowToFrame(box, c.wx, c.wy, fx, fy), c.inside) << c.wx << "," << c.wy;
    if (!c.inside) continue;
    EXPECT_EQ(fx, c.fx) << c.wx;
    EXPECT_EQ(fy, c.fy) << c.wy;
  }
  int wx = 0, wy = 0;
  FrameToWindow(box, 320, 200, wx, wy);
  EXPECT_EQ(wx, 700);
  EXPECT_EQ(wy, 400);
}

TEST(LetterboxTest, TheFirstWindowIsTheLargestWholeScaleWithinFourFifthsOfTheDesktop) {
  struct Case {
    int width, height, scale;
  } cases[] = {
      {1024, 768, 1},  {1920, 1080, 1}, {2560, 1440, 2},
      {3840, 2160, 3}, {2560, 1400, 2},  // a panel takes some of the height
      {1600, 1200, 2},                   // exactly four fifths
      {1599, 1200, 1}, {800, 600, 1},   {0, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InitialScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace tarvel
