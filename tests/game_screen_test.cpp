// The mascot's 30-second cycle: which counter ticks, when its picture changes
// and when it draws the next remark.
#include "game/game_screen.h"

#include <vector>

#include "core/random.h"
#include "game/board.h"
#include "game/game_loop.h"
#include "store/rants.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class GameScreenTest : public ScreenTest {};

TEST_F(GameScreenTest, TheMascotTurnsTalksAndIdlesByTheSecondOfItsCycle) {
  struct Case {
    int32_t seconds, level, frame, tick;
    int32_t expectedFrame, expectedTick;
    bool draws;  // a fresh remark is picked
  } cases[] = {
      {4, 1, 2, 9, 1, 10, false},   // turning back: the tick reaches 10, one frame down
      {33, 1, 3, 3, 3, 4, false},   // turning back, no change yet
      {4, 1, 1, 9, 1, 9, false},    // turned back already: no tick
      {1, 1, 2, 9, 3, 10, false},   // talking: climbs to 3
      {0, 1, 0, 0, 1, 1, false},    // a fresh program: frame 0 becomes 1
      {2, 1, 3, 5, 3, 5, false},    // at 3 the remark shows and nothing ticks
      {61, 1, 2, 9, 2, 9, false},   // past Level minutes: no mascot at all
      {91, 2, 2, 9, 3, 10, false},  // level 2 talks for two minutes
      {7, 1, 1, 9, 2, 10, true},    // idle: swaps frames 1 and 2
      {7, 1, 3, 9, 2, 10, true},    // a 3 left by talking
      {29, 1, 2, 21, 2, 1, true},   // the tick wraps 21 to 1
  };
  FallingPiece.TopRow = 1;
  RantCount = 10;
  for (const auto& c : cases) {
    ElapsedSeconds = c.seconds;
    Level = c.level;
    BoomFrame = c.frame;
    BoomTick = c.tick;
    RantIdx = 1;
    RandomState before = Rng;
    const int32_t expectedRant = c.draws ? 1 + static_cast<int32_t>(10 * Random()) : 1;
    Rng = before;
    DrawMascot();
    EXPECT_EQ(BoomFrame, c.expectedFrame) << "second " << c.seconds << " frame " << c.frame;
    EXPECT_EQ(BoomTick, c.expectedTick) << "second " << c.seconds << " frame " << c.frame;
    EXPECT_EQ(RantIdx, expectedRant) << "second " << c.seconds;
    EXPECT_EQ(Rng.words != before.words || Rng.next != before.next, c.draws) << c.seconds;
  }
}

TEST_F(GameScreenTest, WithoutRemarksTheIdleMascotStillDrawsButKeepsTheFirstSlot) {
  RantCount = 0;
  ElapsedSeconds = 10;
  RantIdx = 1;
  RandomState before = Rng;
  DrawMascot();
  EXPECT_EQ(RantIdx, 1);
  EXPECT_TRUE(Rng.words != before.words || Rng.next != before.next);
}

TEST_F(GameScreenTest, TheBackgroundScrollsOnePixelAFrameAndWrapsAfter620) {
  ScrollX = 618;
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    DrawGameFrame(0, 0);
    seen.push_back(ScrollX);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{619, 620, 0, 1}));
}

}  // namespace
}  // namespace tarvel
