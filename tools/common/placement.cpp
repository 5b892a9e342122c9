/*
 * Tries out each resting place of a piece on copies of the board and picks the one worth most.
 * QuickestScore goes through columns and rotations, Dropped builds the resulting field, and
 * QuickWorth rates it by the lines LineThrough measures. The field is indexed by column, then row;
 * both count from 1, with row 1 at the top and 0 for an empty cell.
 */
#include "common/placement.h"

#include <algorithm>

namespace tarvel {

namespace {

// Across, down and the two diagonals.
constexpr std::array<std::array<int, 2>, 4> kDirections = {{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};

bool OnField(int c, int r) {
  return c >= 1 && c <= kFieldColumns && r >= 1 && r <= kFieldRows;
}

// Lower in the field is better: it fills more slowly.
int QuickWorth(const BoardGrid& field, int column, int top) {
  int worth = top;
  for (int r = top; r < top + 3; ++r) {
    for (const auto& d : kDirections) {
      const int length = LineThrough(field, column, r, d[0], d[1]);
      // Pairs add at most 120, 10 for each of three cells in four directions, so a line of three
      // outweighs them. Two equal numbers within the piece are seen from both cells and add 20.
      worth += length >= 3 ? 1000 : 10 * (length - 1);
    }
  }
  return worth;
}

}  // namespace

PieceCells Turned(const PieceCells& cells, int turns) {
  PieceCells out = cells;
  // One turn makes 1, 2, 3 into 2, 3, 1; a third restores the start.
  for (int t = 0; t < turns; ++t)
    out = {out[1], out[2], out[0]};
  return out;
}

int Room(const BoardGrid& field, int column) {
  int row = 1;
  while (row <= kFieldRows && field[column][row] == 0)
    ++row;
  return row - 1;
}

// Needs at least three empty cells: with a room of 5 the piece fills rows 3 to 5, while a room of
// 2 would start it at row 0.
BoardGrid Dropped(const BoardGrid& field, int column, const PieceCells& cells) {
  BoardGrid out = field;
  const int top = Room(field, column) - 2;
  for (int k = 0; k < 3; ++k)
    out[column][top + k] = cells[k];
  return out;
}

int LineThrough(const BoardGrid& field, int c, int r, int dc, int dr) {
  // The starting cell is counted once here, and the two walks add only its neighbours. Empty cells
  // match each other too.
  int length = 1;
  for (int sign : {-1, 1}) {
    for (int x = c + sign * dc, y = r + sign * dr; OnField(x, y) && field[x][y] == field[c][r];
         x += sign * dc, y += sign * dr) {
      ++length;
    }
  }
  return length;
}

int LongestLine(const BoardGrid& field, int c, int r) {
  int longest = 1;
  for (const auto& d : kDirections)
    longest = std::max(longest, LineThrough(field, c, r, d[0], d[1]));
  return longest;
}

Placement QuickestScore(const BoardGrid& field, const PieceCells& cells) {
  Placement best;
  int bestWorth = -1;
  for (int column = 1; column <= kFieldColumns; ++column) {
    const int top = Room(field, column) - 2;
    if (top < 1) continue;
    for (int turns = 0; turns < 3; ++turns) {
      const int worth = QuickWorth(Dropped(field, column, Turned(cells, turns)), column, top);
      // Ties keep the earlier find, so the leftmost column and then the fewest turns win. With no
      // column open, best stays at column 0.
      if (worth > bestWorth) {
        bestWorth = worth;
        best = {column, turns};
      }
    }
  }
  return best;
}

}  // namespace tarvel
