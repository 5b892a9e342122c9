/*
 * Checks boxes, circles and flood fills by the pixels they leave on the 640 x 480 screen and by
 * where the pen ends up. The tests rely on a start in opaque black, 0xFF000000, and clear the
 * screen again where a second picture needs it. Counts run over the whole screen, so a stray pixel
 * anywhere shows.
 */
#include <algorithm>
#include <cmath>

#include "support/test_hook.h"

namespace tarvel {
namespace {

class PrimitivesTest : public ScreenTest {};

int CountOf(Pixel p) {
  return static_cast<int>(std::count(Screen.begin(), Screen.end(), p));
}

TEST_F(PrimitivesTest, FillBoxIsInclusiveCutAtTheEdgeAndMovesThePen) {
  // Rows 0 to 42 are 43 rows. Column 640 is one past the last, so it is cut from the picture, yet
  // the pen keeps the uncut 640.
  FillBox(0, 0, 640, 42, 0xFF00FF00);
  EXPECT_EQ(CountOf(0xFF00FF00), 640 * 43);
  EXPECT_EQ(At(639, 42), 0xFF00FF00u);
  EXPECT_EQ(At(0, 43), 0xFF000000u);
  EXPECT_EQ(Pen.x, 640);
  EXPECT_EQ(Pen.y, 42);

  ClearScreen();
  FillBox(12, 9, 10, 7, 0xFF0000FF);  // corners in any order
  EXPECT_EQ(CountOf(0xFF0000FF), 9);
  EXPECT_EQ(Pen.x, 10);
  EXPECT_EQ(Pen.y, 7);
  FillBoxFromPen(11, 5, 0xFFFFFFFF);  // from (10, 7)
  EXPECT_EQ(CountOf(0xFFFFFFFF), 6);
  EXPECT_EQ(At(11, 5), 0xFFFFFFFFu);

  // The y range covers every row, so only the x range, which ends at -1, rules the box out. 1e12
  // does not fit a 32-bit integer.
  FillBox(-1e12, -5, -1, 2e12, 0xFFFFFF00);  // wholly off the screen
  EXPECT_EQ(CountOf(0xFFFFFF00), 0);
}

TEST_F(PrimitivesTest, TranslucentColoursMixByTheirAlphaByte) {
  FillBox(0, 0, 3, 0, 0x19FF0000);  // alpha 25, red 255, over black
  EXPECT_EQ((At(0, 0) >> 16) & 0xFF, 24u);
  Screen[1 * 640] = 0xFF646464;
  FillBox(0, 1, 0, 1, 0x80000000);  // 100 + floor(-100 * 128 / 256)
  EXPECT_EQ(At(0, 1) & 0xFFFFFF, 0x323232u);
  FillBox(0, 2, 0, 2, 0xFE102030);  // opaque only at 0xFF: 254 still mixes
  // 16, 32 and 48 times 254 / 256 give 15.9, 31.8 and 47.6, cut to 15, 31 and 47.
  EXPECT_EQ(At(0, 2) & 0xFFFFFF, 0x0F1F2F);
}

TEST_F(PrimitivesTest, CircleRadiusZeroOrLessDrawsNothingAndKeepsThePen) {
  // NaN compares false with every number, so a guard of the form r <= 0 would let it through.
  for (double r : {0.0, -3.0, std::nan("")}) {
    FillCircle(100, 100, r, 0xFFFFFFFF);
    EXPECT_EQ(CountOf(0xFFFFFFFF), 0) << r;
    EXPECT_EQ(Pen.x, 320);
    EXPECT_EQ(Pen.y, 240);
  }
}

TEST_F(PrimitivesTest, TinyCirclesDrawTheCentreRowByTruncation) {
  // 50 plus or minus 1.3e-17 rounds to exactly 50 in a double, so the centre row is column 50
  // alone.
  FillCircle(50, 60, 1.3e-17, 0xFFFFFFFF);
  EXPECT_EQ(CountOf(0xFFFFFFFF), 1);
  EXPECT_EQ(At(50, 60), 0xFFFFFFFFu);
  EXPECT_EQ(Pen.x, 50);
  EXPECT_EQ(Pen.y, 60);

  ClearScreen();
  FillCircle(10, 20, 1.5, 0xFFFFFFFF);  // centre row trunc(8.5) to trunc(11.5)
  for (int x = 7; x <= 12; ++x)
    EXPECT_EQ(At(x, 20) == 0xFFFFFFFF, x >= 8 && x <= 11) << x;
  EXPECT_EQ(At(10, 19), 0xFFFFFFFFu);
  EXPECT_EQ(At(10, 21), 0xFFFFFFFFu);
  EXPECT_EQ(At(10, 18), 0xFF000000u);
}

TEST_F(PrimitivesTest, CirclesAreSymmetricAboutTheCentreRowAndTouchEachPixelOnce) {
  FillCircle(200, 200, 30.7, 0x80FFFFFF);  // translucent: a pixel drawn twice would differ
  Pixel once = At(200, 200);
  int rows = 0;
  for (int dy = 0; dy <= 31; ++dy) {
    for (int x = 160; x <= 240; ++x) {
      ASSERT_EQ(At(x, 200 - dy), At(x, 200 + dy)) << x << "," << dy;
      Pixel p = At(x, 200 + dy);
      ASSERT_TRUE(p == once || p == 0xFF000000) << x << "," << dy;
    }
    rows += At(200, 200 + dy) == once;
  }
  EXPECT_EQ(rows, 31);  // rows 0 to 30 below the centre
  EXPECT_EQ(At(230, 200), once);
  EXPECT_EQ(At(231, 200), 0xFF000000u);
}

TEST_F(PrimitivesTest, CirclesClipAtTheScreenEdge) {
  FillCircle(0, 0, 5, 0xFFFFFFFF);
  FillCircle(639, 479, 1e9, 0xFF00FF00);
  EXPECT_EQ(At(0, 0), 0xFF00FF00u);
  EXPECT_EQ(CountOf(0xFF00FF00), 640 * 480);
}

TEST_F(PrimitivesTest, FloodFillFillsTheWholeScreenAfterClear) {
  FloodFill(0, 0, 0xFFC80000);
  EXPECT_EQ(CountOf(0xFFC80000), 640 * 480);
  EXPECT_EQ(Pen.x, 0);
  EXPECT_EQ(Pen.y, 0);
}

TEST_F(PrimitivesTest, FloodFillStopsAtItsColourAndAtTheEdge) {
  const Pixel wall = 0xFF00FF00;
  // A wall ring from (10, 10) to (20, 20); the fill inside stays inside.
  FillBox(10, 10, 20, 20, wall);
  FillBox(11, 11, 19, 19, 0xFF000000);
  Screen[15 * 640 + 15] = 0x00000000;  // differs from the wall: part of the region
  FloodFill(15, 14, wall);
  // The ring's 40 pixels and the 81 it encloses.
  EXPECT_EQ(CountOf(wall), 11 * 11);
  EXPECT_EQ(At(9, 15), 0xFF000000u);
  EXPECT_EQ(At(15, 15), wall);

  // Walls compare all 32 bits: a pixel that differs only in alpha is no wall.
  ClearScreen();
  FillBox(0, 5, 639, 5, 0x00FFFFFF);
  FloodFill(0, 0, 0xFFFFFFFF);
  EXPECT_EQ(CountOf(0xFFFFFFFF), 640 * 480);
}

TEST_F(PrimitivesTest, FloodFillOnItsOwnColourOrOffTheScreenDoesNothing) {
  FillBox(0, 0, 639, 479, 0xFF0000FF);
  FloodFill(5, 5, 0xFF0000FF);
  FloodFill(-1, 5, 0xFFFFFFFF);
  FloodFill(5, 480, 0xFFFFFFFF);
  EXPECT_EQ(CountOf(0xFF0000FF), 640 * 480);
}

TEST_F(PrimitivesTest, TranslucentFloodFillMixesTheRegionOnce) {
  FloodFill(0, 0, 0x80FFFFFF);
  // Over black, 255 * 128 / 256 is cut to 127, 0x7F; a second mix would give 191. Mixed pixels do
  // not equal the fill's own colour, so comparing with it cannot tell which were visited. The
  // alpha byte is read from the screen and left open.
  EXPECT_EQ(CountOf(0x7F7F7F | (At(0, 0) & 0xFF000000)), 640 * 480);
}

}  // namespace
}  // namespace tarvel
