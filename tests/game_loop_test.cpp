// The single rules of a falling frame, and whole games run in this process
// with the hook acting at chosen moments of virtual time.
#include "game/game_loop.h"

#include <cmath>
#include <vector>

#include "core/clock.h"
#include "game/board.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"
#include "store/settings.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

struct StopGame {};

class GameLoopTest : public ScreenTest {
 protected:
  // A fresh game with a piece falling in column 4 from row 5.
  void SetUp() override {
    ScreenTest::SetUp();
    game = Game{};
    game.Settings.Music = 0;
    ResetGame(game);
    game.FallingPiece = Piece{4.0, 5.0, {1, 2, 3}};
    game.PieceInPlay = true;
    game.PieceFalling = true;
  }
  // Runs a game until stop() holds at a platform call.
  void PlayUntil(GameMode mode, const std::function<bool()>& stop) {
    EveryCall([stop] {
      if (stop()) throw StopGame{};
    });
    game.PieceFalling = false;
    EXPECT_THROW(RunGame(game, mode), StopGame);
    EveryCall(nullptr);
  }
  Game game;
};

TEST_F(GameLoopTest, SideMovesStopAtTheWallsAndBesideFilledCells) {
  struct Case {
    double column;
    int32_t key;
    int filledColumn, filledRow;  // 0: nothing filled
    double expected;
  } cases[] = {
      {4, kKeyRight, 0, 0, 5}, {4, kKeyLeft, 0, 0, 3},  {7, kKeyRight, 0, 0, 7},
      {1, kKeyLeft, 0, 0, 1},  {4, kKeyRight, 5, 5, 4}, {4, kKeyRight, 5, 7, 4},
      {4, kKeyLeft, 3, 6, 4},  {4, kKeyLeft, 3, 8, 3},  {4, kKeyRight, 5, 4, 5},
  };
  for (const auto& c : cases) {
    SetUp();
    game.FallingPiece.Column = c.column;
    if (c.filledColumn) game.Board[c.filledColumn][c.filledRow] = 6;
    Input.held[c.key] = true;
    MovePiece(game);
    EXPECT_EQ(game.FallingPiece.Column, c.expected)
        << c.column << " key " << c.key << " filled " << c.filledColumn << "," << c.filledRow;
    // The repeat timer starts anew whether or not the move was made.
    bool tested = !(c.key == kKeyRight && c.column == 7) && !(c.key == kKeyLeft && c.column == 1);
    EXPECT_EQ(game.LastSideMove > 0, tested) << c.column << " key " << c.key;
  }
}

TEST_F(GameLoopTest, RightAndLeftShareOneRepeatTimer) {
  Input.held[kKeyRight] = true;
  Input.held[kKeyLeft] = true;
  MovePiece(game);
  EXPECT_EQ(game.FallingPiece.Column, 5);
  game.Board[6][5] = 1;  // refused, yet it restarts the timer
  game.LastSideMove = Clock() - 0.2;
  Input.held[kKeyLeft] = false;
  MovePiece(game);
  EXPECT_EQ(game.FallingPiece.Column, 5);
  Input.held[kKeyRight] = false;
  Input.held[kKeyLeft] = true;
  MovePiece(game);  // within 0.1 s of the refused move
  EXPECT_EQ(game.FallingPiece.Column, 5);
}

TEST_F(GameLoopTest, RotationFollowsReverseAndAnyOtherValueKeepsTheCells) {
  struct Case {
    int32_t reverse;
    std::array<int32_t, 3> expected;
  } cases[] = {{0, {2, 3, 1}}, {-1, {3, 1, 2}}, {1, {1, 2, 3}}, {5, {1, 2, 3}}};
  for (const auto& c : cases) {
    SetUp();
    game.Settings.Reverse = c.reverse;
    Input.held[kKeyUp] = true;
    Input.held[kKeyDown] = true;
    MovePiece(game);
    EXPECT_EQ(game.FallingPiece.Cells, c.expected) << c.reverse;
    EXPECT_GT(game.LastRotate, 0) << c.reverse;
    EXPECT_EQ(game.FallStep, 0.15) << "a rotating frame does not speed up, reverse " << c.reverse;
    MovePiece(game);  // within 0.2 s: no second turn, so Down is taken
    EXPECT_EQ(game.FallingPiece.Cells, c.expected) << c.reverse;
    EXPECT_NEAR(game.FallStep, 0.25, 1e-12) << c.reverse;
  }
}

TEST_F(GameLoopTest, DownRaisesTheStepByATenthUntilItPassesPointNine) {
  game.FallingPiece.TopRow = 1;
  Input.held[kKeyDown] = true;
  std::vector<double> steps;
  for (int frame = 0; frame < 12; ++frame) {
    MovePiece(game);
    steps.push_back(game.FallStep);
  }
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(steps[i], 0.25 + 0.1 * std::min(i, 7), 1e-12) << "frame " << i;
  }
}

TEST_F(GameLoopTest, TheFallRestsOnTheFloorOrOnACellAndCutsAtTwelve) {
  struct Case {
    double topRow, step;
    int filledRow;  // in the piece's column; 0: none
    double expectedTop;
    bool falling;
  } cases[] = {
      {5, 0.15, 0, 5.15, true},   {11.8, 0.5, 0, 12, true},   {11.9, 0.15, 0, 11.9, false},
      {11.85, 0.15, 0, 12, true}, {12, 0.15, 0, 12, false},   {5, 1.0, 0, 5, true},
      {5, 0.15, 8, 5, false},     {5.4, 0.15, 8, 5.4, false}, {5.6, 0.15, 9, 5.6, false},
      {5.5, 0.15, 9, 5.65, true},
  };
  for (const auto& c : cases) {
    SetUp();
    game.FallingPiece.TopRow = c.topRow;
    game.FallStep = c.step;
    if (c.filledRow) game.Board[4][c.filledRow] = 2;
    MovePiece(game);
    EXPECT_NEAR(game.FallingPiece.TopRow, c.expectedTop, 1e-12) << c.topRow << " step " << c.step;
    EXPECT_EQ(game.PieceFalling, c.falling) << c.topRow << " step " << c.step;
  }
}

TEST_F(GameLoopTest, FramesLastAboutOneTwentyFirstOfASecond) {
  std::vector<double> starts;
  PlayUntil(GameMode::Arcade, [&] {
    if (starts.empty() || starts.back() != game.FrameStart) starts.push_back(game.FrameStart);
    return starts.size() > 40;
  });
  // The first frames: the landing that spawns, then falling frames without landings.
  for (size_t i = 3; i < starts.size(); ++i) {
    EXPECT_NEAR((starts[i] - starts[i - 1]) * 1000, 1000.0 / 21, 1.0) << "frame " << i;
  }
}

TEST_F(GameLoopTest, AnArcadeLevelUpEmptiesTheFieldAndKeepsTheScore) {
  const int64_t start = NowMicros();
  AtMicros(start + 2000000, [this] {
    game.Score = 500;  // the first threshold: (0 + 500) x 1
    game.Board[2][14] = 5;
  });
  // Pressed while the message shows: a key held from before it would not count.
  AtMicros(start + 3000000, [] { SetKeyState(kKeySpace, true); });
  // The watcher runs inside platform calls, so it reads the virtual time directly.
  int64_t levelUpAt = 0;
  PlayUntil(GameMode::Arcade, [&] {
    if (game.Level == 1 && game.LevelBonus == 50 && levelUpAt == 0) levelUpAt = NowMicros();
    return game.Level == 2 && game.PieceFalling;
  });
  EXPECT_EQ(game.Score, 500);
  EXPECT_EQ(game.LevelBonus, 50);
  EXPECT_EQ(game.Board[2][14], 0);
  EXPECT_EQ(game.FallingPiece.TopRow, 1.0);
  // The five bombs, the 500 ms wait and the 1000 ms after Space.
  EXPECT_GT(NowMicros() - levelUpAt, (14 * 80 + 200 + 500 + 1000) * 1000);
}

TEST_F(GameLoopTest, AChallengeDeadlineMetGoesOnToTheNextLevel) {
  game.Settings.FallSpeed = 0.005;  // one piece outlasts the deadline
  ResetGame(game);
  const int64_t start = NowMicros();
  AtMicros(start + 100000000, [this] { game.Explodes = 1; });
  AtMicros(start + 121000000, [] { SetKeyState(kKeySpace, true); });
  int32_t secondsAtLevelUp = -1;
  PlayUntil(GameMode::Challenge, [&] {
    if (game.Level == 2 && secondsAtLevelUp < 0) secondsAtLevelUp = game.ElapsedSeconds;
    return game.Level == 2 && game.PieceFalling;
  });
  EXPECT_EQ(secondsAtLevelUp, 120);  // the time of the falling frame that met the deadline
  EXPECT_EQ(game.LevelBonus, 0);
  EXPECT_TRUE(game.InGame);
}

}  // namespace
}  // namespace tarvel
