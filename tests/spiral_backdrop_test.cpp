#include "game/spiral_backdrop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted_platform.h"
#include "store/spiral.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class SpiralBackdropTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    BuildSpiralTable(spiral);
  }
  SpiralState spiral;
};

TEST_F(SpiralBackdropTest, TheFirstFrameClampsThePointsAndUsesOffsetOne) {
  LockScreen();
  DrawSpiralBackdrop(spiral);
  UnlockScreen();
  EXPECT_EQ(spiral.SpiralPulse, 1);
  for (int i = 1; i <= kSpiralPoints; ++i) {
    const SpiralPoint& p = spiral.SpiralTable[i];
    ASSERT_TRUE(p.SpiralX >= 0 && p.SpiralX <= 640 && p.SpiralY >= 0 && p.SpiralY <= 480) << i;
  }
  // With offset 1 some circles are skipped and their boxes span between
  // points: the corners of the screen are covered.
  EXPECT_NE(At(0, 0), 0xFF000000u);
  EXPECT_NE(At(639, 479), 0xFF000000u);
}

TEST_F(SpiralBackdropTest, ThePulseBouncesOverACycleOfThirtyFourFrames) {
  std::vector<int> offsets;
  for (int f = 0; f < 36; ++f) {
    DrawSpiralBackdrop(spiral);
    offsets.push_back(spiral.SpiralPulse);
  }
  std::vector<int> expected;
  for (int v = 1; v <= 16; ++v)
    expected.push_back(v);
  for (int v = 15; v >= -1; --v)
    expected.push_back(v);
  expected.insert(expected.end(), {0, 1, 2});
  EXPECT_EQ(offsets, expected);
}

// Every point but the named ones parked in one far spot, so what a single
// point draws can be read off the screen.
void ParkPoints(SpiralState& spiral) {
  for (int i = 1; i <= kSpiralPoints; ++i)
    spiral.SpiralTable[i] = {1, 0, 600, 400};
}

TEST_F(SpiralBackdropTest, PointOneGetsItsCircleInThePhaseColour) {
  ParkPoints(spiral);
  spiral.SpiralTable[1] = {0, 1, 100, 100};
  ClearScreen();
  DrawSpiralBackdrop(spiral);  // offset 1, point 1 at phase 741
  // 20 x 741 = 0x39E4, so the colour is 0x39FDE400: over black, red
  // floor(253 x 57 / 256) = 56 and green floor(228 x 57 / 256) = 50.
  EXPECT_EQ(At(101, 100) & 0xFFFFFF, 0x383200u);
  EXPECT_EQ(At(104, 100), 0xFF000000u);  // radius 1 + 2 cos(K), just under 3
}

TEST_F(SpiralBackdropTest, AtOffsetTwoPointOneEightyStillGetsItsCircle) {
  ParkPoints(spiral);
  spiral.SpiralTable[179] = {1, 0, 10, 10};
  spiral.SpiralTable[180] = {1, 0, 630, 470};
  ClearScreen();
  spiral.SpiralPulse = 1;  // this frame's offset is 2
  DrawSpiralBackdrop(spiral);
  EXPECT_NE(At(630, 470), 0xFF000000u);
  // Had its radius come out as 0, its box would span from point 179.
  EXPECT_EQ(At(300, 200), 0xFF000000u);
}

TEST_F(SpiralBackdropTest, DrawingReadsNoInput) {
  PushKey({KeyKind::Close, 0});
  DrawSpiralBackdrop(spiral);
  EXPECT_TRUE(CloseRequested());  // still there for the screen's loop
}

}  // namespace
}  // namespace tarvel
