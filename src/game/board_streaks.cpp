// Streaks: three or more equal numbers in a line. Each find marks its cells,
// scores 10 per cell, and is listed to burst at its last cell.
#include <array>
#include <cstdlib>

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
void StreakStep(Game& game, Finds& finds, int& counter, int c, int r, Step next) {
  BoardGrid& board = game.Board;
  if (!InField(c, r) || board[c][r] == 0) return;
  if (Magnitude(board, c, r) == Magnitude(board, c + next.dc, r + next.dr)) {
    ++counter;
    return;
  }
  if (counter >= 3) {
    std::vector<FieldCell> cells;
    for (int i = counter - 1; i >= 0; --i) {
      cells.push_back({c - i * next.dc, r - i * next.dr});
      MarkCell(board, cells.back().column, cells.back().row);
    }
    finds.push_back({FindKind::Streak, 10 * counter, std::move(cells), {c, r}});
    game.Score += 10 * counter;
    ++game.Explodes;
  }
  counter = 1;
}

// Four sweeps share one walk; A and B cover the falling diagonals, C and D
// the rising ones, and the two longest diagonals are each walked twice.
void FindDiagonalStreaks(Game& game, Finds& finds) {
  constexpr Step down{1, 1};
  constexpr Step up{-1, 1};
  for (int d = 1; d <= 14; ++d) {
    std::array<int, 4> counters{1, 1, 1, 1};
    for (int k = 0; k <= 13; ++k) {
      StreakStep(game, finds, counters[0], d + k, 1 + k, down);
      StreakStep(game, finds, counters[1], 1 + k, d + k, down);
      StreakStep(game, finds, counters[2], 14 - d - k, 1 + k, up);
      StreakStep(game, finds, counters[3], 13 - k, d + k, up);
    }
  }
}

void FindVerticalStreaks(Game& game, Finds& finds) {
  for (int c = 1; c <= kFieldColumns; ++c) {
    int counter = 1;
    for (int r = 1; r <= kFieldRows; ++r)
      StreakStep(game, finds, counter, c, r, {0, 1});
  }
}

void FindHorizontalStreaks(Game& game, Finds& finds) {
  for (int r = 1; r <= kFieldRows; ++r) {
    int counter = 1;
    for (int c = 1; c <= kFieldColumns; ++c)
      StreakStep(game, finds, counter, c, r, {1, 0});
  }
}

}  // namespace

void FindStreaks(Game& game, Finds& finds) {
  FindDiagonalStreaks(game, finds);
  FindVerticalStreaks(game, finds);
  FindHorizontalStreaks(game, finds);
}

}  // namespace tarvel
