/*
 * Enlarges 64 by 48 pictures and checks the blended pixels. MakeTaps is called once for each axis:
 * the vertical taps choose two source rows and their weight, and BlendRow applies the horizontal
 * taps along them. TouchedRange works from the same taps to say which output pixels a source
 * change can reach.
 */
#include "platform/smooth_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvel {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A whole picture blended at a size, as the window would show it.
std::vector<uint32_t> Scaled(const std::vector<uint32_t>& source, int width, int height) {
  Taps across = MakeTaps(width, kWidth);
  Taps down = MakeTaps(height, kHeight);
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    int row = down.first[y];
    // At weight 0 the row is blended with itself, so the last source row needs no row after it.
    int next = row + (down.weight[y] > 0 ? 1 : 0);
    BlendRow(&source[row * kWidth], &source[next * kWidth], down.weight[y], across, 0, width,
             &out[static_cast<size_t>(y) * width]);
  }
  return out;
}

TEST(SmoothScaleTest, FlatColourStaysAndAnEdgeBlendsOnlyNextToIt) {
  std::vector<uint32_t> source(kWidth * kHeight, 0x204080);
  std::vector<uint32_t> flat = Scaled(source, 96, 72);
  for (uint32_t p : flat)
    ASSERT_EQ(p, 0x204080u);
  // Black left half, white right half, at 1.5 times.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      source[y * kWidth + x] = x < kWidth / 2 ? 0 : 0xFFFFFF;
  }
  std::vector<uint32_t> edge = Scaled(source, 96, 72);
  for (int x = 0; x < 96; ++x) {
    uint32_t p = edge[10 * 96 + x];
    // The edge at source column 32 lands at 32 x 1.5 = 48, so only columns 46 to 49 are free to
    // hold blended values.
    if (x < 46) {
      EXPECT_EQ(p, 0u) << x;
    }
    if (x > 49) {
      EXPECT_EQ(p, 0xFFFFFFu) << x;
    }
    if (x > 0) {
      EXPECT_GE(p & 0xFF, edge[10 * 96 + x - 1] & 0xFF) << x;  // never darker rightwards
    }
  }
}

// Redrawing only the touched range must give what a whole redraw gives: every
// picture pixel that changes lies inside it.
TEST(SmoothScaleTest, AChangedRectangleReachesOnlyItsTouchedRange) {
  struct Size {
    int width, height;
  } sizes[] = {{80, 60}, {96, 72}, {100, 61}, {127, 95}};
  std::vector<uint32_t> before(kWidth * kHeight);
  for (size_t i = 0; i < before.size(); ++i)
    before[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  std::vector<uint32_t> after = before;
  // The ends are exclusive: the change covers columns 20 to 22 of row 30.
  const int fromX = 20, toX = 23, fromY = 30, toY = 31;
  for (int y = fromY; y < toY; ++y) {
    // Flipping the top bit moves each colour channel by 128, enough to remain visible after
    // blending.
    for (int x = fromX; x < toX; ++x)
      after[y * kWidth + x] ^= 0x808080;
  }
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    int left = 0, right = 0, top = 0, bottom = 0;
    TouchedRange(MakeTaps(s.width, kWidth), fromX, toX, left, right);
    TouchedRange(MakeTaps(s.height, kHeight), fromY, toY, top, bottom);
    // At width 80 the limit is 20 columns, while three source pixels cover about 4.
    EXPECT_LT(right - left, s.width / 4);  // a small change redraws little
    std::vector<uint32_t> was = Scaled(before, s.width, s.height);
    std::vector<uint32_t> now = Scaled(after, s.width, s.height);
    int changed = 0;
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        if (was[y * s.width + x] == now[y * s.width + x]) continue;
        ++changed;
        EXPECT_TRUE(x >= left && x < right && y >= top && y < bottom) << x << "," << y;
      }
    }
    // If no pixel differed, the loop above would pass without having checked anything.
    EXPECT_GT(changed, 0);
  }
}

}  // namespace
}  // namespace tarvel
