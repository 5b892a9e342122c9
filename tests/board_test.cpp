// The field: landing, runs, streaks, scoring and the falls. The rules run
// without the screen: each case shows what the landing found, in order.
#include "game/board.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/random.h"

namespace tarvel {
namespace {

// Shared by the helpers below and all the tests; the fixture's SetUp puts it back to a fresh
// state.
Game game;

// The whole landing step as the play screen runs it, but for the explosions.
Landing Land() {
  // A landing that ends the game spawns nothing. Any other leaves a new piece in play, so a test
  // that lands again on a prepared field first sets PieceInPlay to false.
  Landing landing = LandPiece(game);
  if (!landing.gameOver) SpawnPiece(game);
  return landing;
}

// What a find shows: 'B' a run's bomb, 'S' a streak's burst, and where.
struct Blast {
  char kind;
  FieldCell place;
  bool operator==(const Blast&) const = default;
};

// Keeps the order of the finds, so comparing two lists also checks which was found first.
std::vector<Blast> Blasts(const Finds& finds) {
  std::vector<Blast> blasts;
  for (const Find& find : finds)
    blasts.push_back({find.kind == FindKind::Run ? 'B' : 'S', find.place});
  return blasts;
}

using Rows = std::vector<std::string>;  // the field's 14 rows, top first; '.' is empty

// Clears the border cells as well, then fills columns 1 to 7 and rows 1 to 14. The field is
// indexed column first, the text row first: rows[13][0] becomes Board[1][14], the bottom left
// cell.
void SetBoard(const Rows& rows) {
  for (auto& column : game.Board)
    column.fill(0);
  ASSERT_EQ(rows.size(), 14u);
  for (int r = 1; r <= 14; ++r) {
    ASSERT_EQ(rows[r - 1].size(), 7u);
    for (int c = 1; c <= 7; ++c) {
      char ch = rows[r - 1][c - 1];
      game.Board[c][r] = ch == '.' ? 0 : ch - '0';
    }
  }
}

std::string Shown() {
  std::ostringstream out;
  for (int r = 1; r <= 14; ++r) {
    for (int c = 1; c <= 7; ++c) {
      int v = game.Board[c][r];
      // A negative cell shows as '?', which no expected field contains, so a mark left behind by a
      // landing fails the comparison.
      out << (v == 0 ? '.' : v > 0 ? static_cast<char>('0' + v) : '?');
    }
    out << '\n';
  }
  return out.str();
}

std::string Joined(const Rows& rows) {
  std::string text;
  for (const auto& row : rows)
    text += row + "\n";
  return text;
}

const Rows kEmpty(14, ".......");

// Works on its own copy of the rows and overwrites the last ones: three strings replace field rows
// 12 to 14. No more than 14 may be given, or the unsigned subtraction wraps round.
Rows WithBottom(Rows rows, std::initializer_list<std::string> bottom) {
  size_t at = 14 - bottom.size();
  for (const auto& row : bottom)
    rows[at++] = row;
  return rows;
}

// A run's bomb lies in the border just past the field: column 8 for a row run, row 15 for a column
// run, and (8, 15) for either diagonal.
Blast Bomb(int column, int row) {
  return {'B', {column, row}};
}
// A streak bursts on its last cell in the direction of the walk.
Blast Burst(int column, int row) {
  return {'S', {column, row}};
}

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = Game{};
    ResetGame(game);
    game.InGame = true;
  }
};

// One field before and after a whole landing, with the score, the number of finds and the blasts
// in the order they were found.
struct LandingCase {
  const char* name;
  Rows before;
  Rows after;
  int score;
  int explodes;
  std::vector<Blast> blasts;
};

// Runs score 100 in a row, 130 in a column, 170 on the falling and 200 on the rising diagonal;
// streaks score 10 a cell. Neighbouring cells cleared along with a run add nothing. In the cascade
// case the floor run goes for 100, the three 5s drop to row 14 and line up, and the next pass adds
// 30, giving 130.
TEST_F(BoardTest, ResolvesRunsAndStreaks) {
  const LandingCase cases[] = {
      {"row run forwards, rows beside it go too",
       WithBottom(kEmpty, {"5.....3", "1234567", "2.....6"}),
       kEmpty,
       100,
       1,
       {Bomb(8, 13)}},
      {"row run backwards in the floor row",
       WithBottom(kEmpty, {"7654321"}),
       kEmpty,
       100,
       1,
       {Bomb(8, 14)}},
      {"column run forwards takes both neighbouring columns",
       WithBottom(kEmpty,
                  {"..1....", "..2....", "..36...", "..4....", "..5....", "..6....", ".57.2.."}),
       WithBottom(kEmpty, {"....2.."}),
       130,
       1,
       {Bomb(3, 15)}},
      {"column run backwards at the right edge",
       WithBottom(kEmpty,
                  {"......7", "......6", "......5", "......4", "......3", "......2", "......1"}),
       kEmpty,
       130,
       1,
       {Bomb(7, 15)}},
      {"column run with a gap: the seven rows end at the 7",
       WithBottom(kEmpty, {"1......", "5......", "2......", "3......", "4......", "5......",
                           "6......", "7......"}),
       WithBottom(kEmpty, {"1......"}),
       130,
       1,
       {Bomb(1, 15)}},
      {"falling diagonal run",
       WithBottom(kEmpty,
                  {"1......", ".244...", "..3....", "...4...", "....5..", ".....6.", "......7"}),
       WithBottom(kEmpty, {"...4..."}),
       170,
       1,
       {Bomb(8, 15)}},
      {"rising diagonal run",
       WithBottom(kEmpty,
                  {"......1", ".....2.", "....3..", "...4...", "..5....", ".6.....", "7......"}),
       kEmpty,
       200,
       1,
       {Bomb(8, 15)}},
      {"a rising diagonal through a cell the falling run marked is not found",
       WithBottom(kEmpty,
                  {"1.....1", ".2...2.", "..3.3..", "...4...", "..5.5..", ".6...6.", "7.....7"}),
       WithBottom(kEmpty, {"765.321"}),
       170,
       1,
       {Bomb(8, 15)}},
      {"a row run through marked cells is found",
       WithBottom(kEmpty,
                  {"1......", ".2.....", "..3....", "1234567", "....5..", ".....6.", "......7"}),
       kEmpty,
       270,
       2,
       {Bomb(8, 15), Bomb(8, 11)}},
      {"streak of three in a row", WithBottom(kEmpty, {"555...."}), kEmpty, 30, 1, {Burst(3, 14)}},
      {"streak of four in a column bursts once at its last cell",
       WithBottom(kEmpty, {".3.....", ".3.....", ".3.....", ".3....."}),
       kEmpty,
       40,
       1,
       {Burst(2, 14)}},
      {"streak of five reaching the border",
       WithBottom(kEmpty, {"..66666"}),
       kEmpty,
       50,
       1,
       {Burst(7, 14)}},
      {"two equal cells are no streak",
       WithBottom(kEmpty, {"22....."}),
       WithBottom(kEmpty, {"22....."}),
       0,
       0,
       {}},
      {"the falling diagonal through the corner is walked twice",
       [] {
         // The cells (1, 1), (2, 2) and (3, 3) hang in the air and are still found there, so the
         // search comes before the fall. Two walks give 2 * 30 = 60 points and two bursts on the
         // same cell.
         Rows r = kEmpty;
         r[0] = "2......";
         r[1] = ".2.....";
         r[2] = "..2....";
         return r;
       }(),
       kEmpty,
       60,
       2,
       {Burst(3, 3), Burst(3, 3)}},
      {"the rising diagonal with column + row = 14 is walked twice",
       [] {
         // These are (7, 7), (6, 8) and (5, 9). The walk goes down and to the left, so the burst
         // is at column 5, not column 7.
         Rows r = kEmpty;
         r[6] = "......4";
         r[7] = ".....4.";
         r[8] = "....4..";
         return r;
       }(),
       kEmpty,
       60,
       2,
       {Burst(5, 9), Burst(5, 9)}},
      {"a cascade resolves in the next pass",
       WithBottom(kEmpty, {"..5....", "55.....", ".......", "1234567"}),
       kEmpty,
       130,
       2,
       {Bomb(8, 14), Burst(3, 14)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one test, so the score and the explosion count must be cleared by hand
    // between them.
    SetUp();
    SetBoard(c.before);
    const Landing landing = Land();
    EXPECT_FALSE(landing.gameOver);
    EXPECT_EQ(Shown(), Joined(c.after));
    EXPECT_EQ(game.Score, c.score);
    EXPECT_EQ(game.Explodes, c.explodes);
    EXPECT_EQ(Blasts(landing.finds), c.blasts);
  }
}

TEST_F(BoardTest, EachFindListsItsCellsAndPoints) {
  SetBoard(WithBottom(kEmpty, {"7654321"}));
  std::vector<FieldCell> row;
  // The cells are listed from left to right even though this run counts down from 7 to 1.
  for (int c = 1; c <= 7; ++c)
    row.push_back({c, 14});
  EXPECT_EQ(Land().finds, (Finds{{FindKind::Run, 100, row, {8, 14}}}));
  SetBoard(WithBottom(kEmpty, {".3.....", ".3.....", ".3.....", ".3....."}));
  // The first landing spawned a piece, which must not be written into the second field.
  game.PieceInPlay = false;
  EXPECT_EQ(Land().finds,
            (Finds{{FindKind::Streak, 40, {{2, 11}, {2, 12}, {2, 13}, {2, 14}}, {2, 14}}}));
}

TEST_F(BoardTest, OnlyFivePassesRunAndTheRestWaitsForTheNextLanding) {
  // Each pass clears one streak, whose fall lines up the next: six in all.
  SetBoard(WithBottom(kEmpty, {"..6....", "..5....", "..4....", "55366..", "33244..", "11122.."}));
  const Landing landing = Land();
  EXPECT_FALSE(landing.gameOver);
  EXPECT_EQ(Shown(), Joined(WithBottom(kEmpty, {"..666.."})));
  EXPECT_EQ(game.Score, 150);
  std::vector<Blast> five = {Burst(3, 14), Burst(5, 14), Burst(3, 14), Burst(5, 14), Burst(3, 14)};
  EXPECT_EQ(Blasts(landing.finds), five);
  game.PieceInPlay = false;
  EXPECT_FALSE(Land().gameOver);
  EXPECT_EQ(game.Score, 180);
  EXPECT_EQ(Shown(), Joined(kEmpty));
}

TEST_F(BoardTest, EachRowOfThePieceIsRoundedByItself) {
  game.FallingPiece = {5.0, 10.5, {1, 2, 3}};  // rows 10, 12 and 12: the 2 is lost
  game.PieceInPlay = true;
  EXPECT_FALSE(Land().gameOver);
  // The rows 10.5, 11.5 and 12.5 round to the nearest even number, so the 3 overwrites the 2 in
  // row 12. The two cells left then fall to the floor although nothing was found.
  EXPECT_EQ(Shown(), Joined(WithBottom(kEmpty, {"....1..", "....3.."})));
}

TEST_F(BoardTest, TheGameEndsOnlyThroughTheSpawnCellOrRowZero) {
  // The piece completes a column run in column 4, yet the game is over first.
  SetBoard(WithBottom(kEmpty, {"...4...", "...5...", "...6...", "...7..."}));
  game.FallingPiece = {4.0, 1.0, {1, 2, 3}};
  game.PieceInPlay = true;
  const Landing over = Land();
  EXPECT_TRUE(over.gameOver);
  EXPECT_EQ(game.Score, 0);
  EXPECT_TRUE(over.finds.empty());
  // The piece is written into the field even when the landing ends the game.
  EXPECT_EQ(game.Board[4][1], 1);
  EXPECT_FALSE(game.PieceFalling);

  ResetGame(game);
  // The top row alone does not end the game: this piece also lands in row 1, but in column 2
  // instead of the spawn column 4.
  game.FallingPiece = {2.0, 1.0, {1, 2, 4}};
  game.PieceInPlay = true;
  EXPECT_FALSE(Land().gameOver);
  EXPECT_EQ(Shown(), Joined(WithBottom(kEmpty, {".1.....", ".2.....", ".4....."})));

  ResetGame(game);
  game.Board[6][0] = 3;
  EXPECT_TRUE(Land().gameOver);
}

TEST_F(BoardTest, SpawnDrawsThreeCellsFromTheGenerator) {
  SeedRandom(game.Rng, 1766275200);
  // A standard generator takes over the game's state before the first draw and then predicts each
  // cell independently.
  std::mt19937 oracle;
  {
    std::stringstream words;
    for (uint32_t w : game.Rng.words)
      words << w << ' ';
    words >> oracle;
  }
  game.Settings.FallSpeed = 0.35;
  for (int landing = 0; landing < 20; ++landing) {
    // With no piece in play the field stays empty, so twenty landings in a row never block the
    // spawn cell.
    game.PieceInPlay = false;
    ASSERT_FALSE(Land().gameOver);
    for (int k = 0; k < 3; ++k) {
      // Dividing by 2^32 gives a fraction below 1, so the result is 1 to 7: a draw of 2147483648
      // gives 0.5, then 3.5, cut to 3, and the cell is 4. One draw too many or too few would put
      // all later cells out of step.
      int expected = 1 + static_cast<int>(7 * (static_cast<double>(oracle()) / 4294967296.0));
      EXPECT_EQ(game.FallingPiece.Cells[k], expected);
    }
    EXPECT_EQ(game.FallingPiece.Column, 4.0);
    EXPECT_EQ(game.FallingPiece.TopRow, 1.0);
    EXPECT_EQ(game.FallStep, 0.35);
    EXPECT_TRUE(game.PieceFalling);
  }
}

// A negative fall speed from a hand-edited file would carry the piece up out of
// the field; it starts at rest, where Down still sets it falling.
TEST_F(BoardTest, ANegativeFallSpeedStartsThePieceAtRest) {
  // Both places that set the fall step are checked, the reset and the spawn after a landing.
  for (double speed : {-0.5, -2147483648.0}) {
    game.Settings.FallSpeed = speed;
    ResetGame(game);
    EXPECT_EQ(game.FallStep, 0.0) << speed;
    game.PieceInPlay = false;
    ASSERT_FALSE(Land().gameOver);
    EXPECT_EQ(game.FallStep, 0.0) << speed;
  }
  game.Settings.FallSpeed = 0.15;
}

TEST_F(BoardTest, ResetKeepsTheScoreOnlyDuringAGame) {
  game.Score = 500;
  game.Level = 3;
  game.Explodes = 7;
  game.LevelBonus = 100;
  game.Board[3][9] = 5;
  game.PieceFalling = true;
  game.Settings.FallSpeed = 0.25;
  game.InGame = true;
  // During a game a reset empties the field, stops the piece and takes up the fall speed setting,
  // but the score and level carry over.
  ResetGame(game);
  EXPECT_EQ(game.Board[3][9], 0);
  EXPECT_FALSE(game.PieceFalling);
  EXPECT_EQ(game.FallStep, 0.25);
  EXPECT_EQ(game.Score, 500);
  EXPECT_EQ(game.Level, 3);
  game.InGame = false;
  ResetGame(game);
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.Level, 1);
  EXPECT_EQ(game.Explodes, 0);
  EXPECT_EQ(game.LevelBonus, 0);
}

TEST_F(BoardTest, RandomFieldsNeverTouchTheBorderOrLeaveTheRange) {
  // The fixed seed gives the same fields on each run, so a failing trial number can be repeated.
  std::mt19937 gen(7);
  for (int trial = 0; trial < 3000; ++trial) {
    for (auto& column : game.Board)
      column.fill(0);
    for (int c = 1; c <= 7; ++c) {
      // Values run from -7 to 7, negative marks included. Row 1 is left empty, so only the piece
      // can fill the spawn cell.
      for (int r = 2; r <= 14; ++r)
        game.Board[c][r] = static_cast<int>(gen() % 15) - 7;
    }
    // The top row goes from 1 to 1 + 22 * 0.5 = 12 in half steps, which keeps the lowest cell
    // within row 14. Braced lists are evaluated from left to right, so the order of the draws is
    // fixed.
    game.FallingPiece = {static_cast<double>(1 + gen() % 7),
                         1 + static_cast<double>(gen() % 23) * 0.5,
                         {1 + static_cast<int>(gen() % 7), 1 + static_cast<int>(gen() % 7), 1}};
    game.PieceInPlay = true;
    // The outcome is ignored: the border and the range must hold whether or not the game ended.
    Land();
    for (int c = 0; c <= 8; ++c) {
      for (int r = 0; r <= 15; ++r) {
        bool border = c == 0 || c == 8 || r == 0 || r == 15;
        if (border) {
          ASSERT_EQ(game.Board[c][r], 0) << c << "," << r << " trial " << trial;
        }
        ASSERT_TRUE(game.Board[c][r] >= -7 && game.Board[c][r] <= 7);
      }
    }
  }
}

}  // namespace
}  // namespace tarvel
