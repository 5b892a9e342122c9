#include "soak/placement.h"

#include <algorithm>

#include "core/rounding.h"
#include "game/board.h"

namespace tarvel {

namespace {

// Whether a piece near the top can be taken from column `from` to `to`: every
// column on the way, the last included, has room beside it.
bool Reachable(int from, int to) {
  int step = to < from ? -1 : 1;
  for (int c = from + step; c != to + step; c += step) {
    if (Room(c) < 4) return false;
  }
  return true;
}

// The longest line of equal cells through (c, r) in any of the four directions.
int LongestLine(const BoardGrid& grid, int c, int r) {
  constexpr std::array<std::array<int, 2>, 4> kDirections = {{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};
  int longest = 1;
  for (const auto& d : kDirections) {
    int length = 1;
    for (int sign : {-1, 1}) {
      int x = c + sign * d[0], y = r + sign * d[1];
      while (x >= 1 && x <= kFieldColumns && y >= 1 && y <= kFieldRows &&
             grid[x][y] == grid[c][r]) {
        ++length;
        x += sign * d[0];
        y += sign * d[1];
      }
    }
    longest = std::max(longest, length);
  }
  return longest;
}

// Room counts, less for the middle columns: pieces spawn in column 4 and
// cannot pass a higher neighbour. Lines of three explode and keep the game
// going; pairs may become lines.
int Worth(int column, const std::array<int32_t, 3>& cells) {
  int room = Room(column);
  if (room < 3) return -100;
  int score = room - (column >= 3 && column <= 5 ? 4 : 0);
  BoardGrid grid = Board;
  for (int k = 0; k < 3; ++k)
    grid[column][room - 2 + k] = cells[k];
  for (int k = 0; k < 3; ++k) {
    int line = LongestLine(grid, column, room - 2 + k);
    score += line >= 3 ? 10 : line == 2 ? 1 : 0;
  }
  return score;
}

std::array<int32_t, 3> Rotated(const std::array<int32_t, 3>& cells, int times) {
  std::array<int32_t, 3> out = cells;
  for (int t = 0; t < times; ++t)
    out = {out[1], out[2], out[0]};
  return out;
}

}  // namespace

int Room(int column) {
  int row = 1;
  while (row <= kFieldRows && Board[column][row] == 0)
    ++row;
  return row - 1;
}

Placement ChoosePlacement(SoakRandom& rng) {
  int from = RoundEven(FallingPiece.Column);
  Placement best{from, FallingPiece.Cells};
  if (rng.Percent(10)) return {rng.Between(1, kFieldColumns), FallingPiece.Cells};
  int bestWorth = Worth(from, best.cells);
  for (int c = 1; c <= kFieldColumns; ++c) {
    if (c != from && !Reachable(from, c)) continue;
    for (int t = 0; t < 3; ++t) {
      auto cells = Rotated(FallingPiece.Cells, t);
      int worth = Worth(c, cells);
      if (worth > bestWorth || (worth == bestWorth && rng.Percent(50))) {
        best = {c, cells};
        bestWorth = worth;
      }
    }
  }
  return best;
}

}  // namespace tarvel
