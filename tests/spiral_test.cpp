/*
 * Builds the spiral table once and compares it with known values: sample rows, the phase left
 * afterwards, the last radius, and which points lie on the screen. No drawing is involved.
 */
#include "store/spiral.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tarvel {
namespace {

TEST(SpiralTest, TheBuiltTableMatchesItsReferenceRows) {
  SpiralState spiral;
  BuildSpiralTable(spiral);
  struct Row {
    int point, arm, radius, x, y;
  } rows[] = {{1, 0, 1, 320, 241},
              {14, 0, 1, 321, 239},
              {15, 1, 1, 320, 243},
              {100, 1, 6, 314, 246},
              {200, 1, 33, 289, 233}};
  for (const auto& r : rows) {
    const SpiralPoint& p = spiral.SpiralTable[r.point];
    EXPECT_EQ(p.SpiralArm, r.arm) << r.point;
    EXPECT_EQ(p.SpiralRadius, r.radius) << r.point;
    EXPECT_EQ(p.SpiralX, r.x) << r.point;
    EXPECT_EQ(p.SpiralY, r.y) << r.point;
  }
  EXPECT_EQ(spiral.SpiralPhase, 731);
  EXPECT_EQ(spiral.SpiralTable[2048].SpiralRadius, INT32_MIN);  // beyond 32 bits, never a bad cast
  int onScreen = 0;
  for (int i = 1; i <= kSpiralPoints; ++i) {
    const SpiralPoint& p = spiral.SpiralTable[i];
    bool inside = p.SpiralX >= 0 && p.SpiralX <= 640 && p.SpiralY >= 0 && p.SpiralY <= 480;
    // The bounds include 640 and 480. Points 1 to 325 are inside, then only 334 and 335 come back
    // in, which gives the 327 counted below.
    bool expected = i <= 325 || i == 334 || i == 335;
    ASSERT_EQ(inside, expected) << i;
    onScreen += inside;
  }
  EXPECT_EQ(onScreen, 327);
}

}  // namespace
}  // namespace tarvel
