// The mascot's 30-second cycle: which counter ticks, when its picture changes
// and when it draws the next remark.
#include "game/game_screen.h"

#include <vector>

#include "core/random.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class GameScreenTest : public ScreenTest {
 protected:
  Game game;
};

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
      {61, 1, 2, 9, 2, 9, false},   // past game.Level minutes: no mascot at all
      {91, 2, 2, 9, 3, 10, false},  // level 2 talks for two minutes
      {7, 1, 1, 9, 2, 10, true},    // idle: swaps frames 1 and 2
      {7, 1, 3, 9, 2, 10, true},    // a 3 left by talking
      {29, 1, 2, 21, 2, 1, true},   // the tick wraps 21 to 1
  };
  game.FallingPiece.TopRow = 1;
  game.Rants.RantCount = 10;
  for (const auto& c : cases) {
    game.ElapsedSeconds = c.seconds;
    game.Level = c.level;
    game.BoomFrame = c.frame;
    game.BoomTick = c.tick;
    game.RantIdx = 1;
    RandomState before = game.Rng;
    const int32_t expectedRant = c.draws ? 1 + static_cast<int32_t>(10 * Random(game.Rng)) : 1;
    game.Rng = before;
    DrawMascot(game);
    EXPECT_EQ(game.BoomFrame, c.expectedFrame) << "second " << c.seconds << " frame " << c.frame;
    EXPECT_EQ(game.BoomTick, c.expectedTick) << "second " << c.seconds << " frame " << c.frame;
    EXPECT_EQ(game.RantIdx, expectedRant) << "second " << c.seconds;
    EXPECT_EQ(game.Rng.words != before.words || game.Rng.next != before.next, c.draws) << c.seconds;
  }
}

TEST_F(GameScreenTest, WithoutRemarksTheIdleMascotStillDrawsButKeepsTheFirstSlot) {
  game.Rants.RantCount = 0;
  game.ElapsedSeconds = 10;
  game.RantIdx = 1;
  RandomState before = game.Rng;
  DrawMascot(game);
  EXPECT_EQ(game.RantIdx, 1);
  EXPECT_TRUE(game.Rng.words != before.words || game.Rng.next != before.next);
}

TEST_F(GameScreenTest, TheBackgroundScrollsOnePixelAFrameAndWrapsAfter620) {
  game.ScrollX = 618;
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    DrawGameFrame(game, 0, 0);
    seen.push_back(game.ScrollX);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{619, 620, 0, 1}));
}

}  // namespace
}  // namespace tarvel
