// The replay's mark: what it reads, and that it changes only its own corner
// of the picture, leaving the frame's row as it was.
#include "platform/replay_mark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/platform.h"

namespace tarvel {
namespace {

// The cases fix the edges of the time: hours appear only when there are some, so 65 gives 1:05
// while 3725 = 3600 + 2 * 60 + 5 gives 1:02:05. Times too long stop at 99:59:59 and negative ones
// count as 0.
TEST(ReplayMarkTest, ReadsTheTimePlayedAndTheWatchersSign) {
  const struct {
    ReplayView view;
    const char* text;
  } cases[] = {
      {{false, false, false, 65}, ""},
      {{true, false, false, 0}, "REPLAY 0:00"},
      {{true, false, false, 65}, "REPLAY 1:05"},
      {{true, true, false, 65}, "REPLAY 1:05 |"},
      {{true, false, true, 3725}, "REPLAY 1:02:05 >>"},
      {{true, false, true, 1 << 30}, "REPLAY 99:59:59 >>"},
      {{true, false, false, -5}, "REPLAY 0:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MarkText(c.view), c.text);
  }
}

TEST(ReplayMarkTest, DrawsOnlyInsideItsCornerAndNotWhileNoReplayShows) {
  const std::vector<uint32_t> under(kScreenWidth, 0xFF336699u);
  std::vector<uint32_t> out(kScreenWidth);
  const ReplayView widest{true, false, true, kLongestMarkSeconds};
  for (int y = 0; y < kMarkTop + kMarkHeight + 2; ++y) {
    SCOPED_TRACE(y);
    // The output row is never cleared between calls, so MarkRow must write the pixels outside the
    // corner too, copying them from the row beneath.
    MarkRow(widest, y, under.data(), out.data());
    const bool inside = y >= kMarkTop && y < kMarkTop + kMarkHeight;
    const auto changed = [&](int x) { return out[x] != under[x]; };
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool corner = inside && x >= kMarkLeft && x < kMarkLeft + kMarkWidth;
      if (!corner) {
        ASSERT_FALSE(changed(x)) << x;
      }
    }
    if (inside) {
      EXPECT_TRUE(changed(kMarkLeft) && changed(kMarkLeft + kMarkWidth - 1)) << "the widest fits";
    }
    // The output still holds the marked row here, so equality proves that a view with no replay
    // overwrites the full width.
    MarkRow({}, y, under.data(), out.data());
    EXPECT_EQ(out, under);
  }
  // The loop ended on a plain row, so one through the mark is drawn again before counting.
  MarkRow(widest, kMarkTop + 4, under.data(), out.data());
  EXPECT_GT(std::count(out.begin(), out.end(), 0xFFFF5A4Au), 0) << "the word is not drawn";
}

}  // namespace
}  // namespace tarvel
