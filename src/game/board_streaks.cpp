// Streaks: three or more equal numbers in a line. Each find marks its cells,
// scores 10 per cell and bursts at its last cell.
#include <array>
#include <cstdlib>

#include "game/animations.h"
#include "game/board.h"

namespace tarvel {

namespace {

struct Step {
  int dc;
  int dr;
};

// A magnitude, with border cells read as the empty cells they are.
int Magnitude(const BoardGrid& board, int column, int row) {
  return std::abs(board[column][row]);
}

// One cell of a line walk. `counter` belongs to the line; `next` is the step
// along the line, and the streak's cells lie back against it.
void StreakStep(Game& game, int& counter, int c, int r, Step next) {
  BoardGrid& board = game.Board;
  if (!InField(c, r) || board[c][r] == 0) return;
  if (Magnitude(board, c, r) == Magnitude(board, c + next.dc, r + next.dr)) {
    ++counter;
    return;
  }
  if (counter >= 3) {
    for (int i = 0; i < counter; ++i)
      MarkCell(board, c - i * next.dc, r - i * next.dr);
    PlayBurstAnimation(20 * c, 20 * r);
    game.Score += 10 * counter;
    ++game.Explodes;
  }
  counter = 1;
}

// Four sweeps share one walk; A and B cover the falling diagonals, C and D
// the rising ones, and the two longest diagonals are each walked twice.
void FindDiagonalStreaks(Game& game) {
  constexpr Step down{1, 1};
  constexpr Step up{-1, 1};
  for (int d = 1; d <= 14; ++d) {
    std::array<int, 4> counters{1, 1, 1, 1};
    for (int k = 0; k <= 13; ++k) {
      StreakStep(game, counters[0], d + k, 1 + k, down);
      StreakStep(game, counters[1], 1 + k, d + k, down);
      StreakStep(game, counters[2], 14 - d - k, 1 + k, up);
      StreakStep(game, counters[3], 13 - k, d + k, up);
    }
  }
}

void FindVerticalStreaks(Game& game) {
  for (int c = 1; c <= kFieldColumns; ++c) {
    int counter = 1;
    for (int r = 1; r <= kFieldRows; ++r)
      StreakStep(game, counter, c, r, {0, 1});
  }
}

void FindHorizontalStreaks(Game& game) {
  for (int r = 1; r <= kFieldRows; ++r) {
    int counter = 1;
    for (int c = 1; c <= kFieldColumns; ++c)
      StreakStep(game, counter, c, r, {1, 0});
  }
}

}  // namespace

void FindStreaks(Game& game) {
  FindDiagonalStreaks(game);
  FindVerticalStreaks(game);
  FindHorizontalStreaks(game);
}

}  // namespace tarvel
