/*
 * Tries the piece in each column with room and in each rotation on a copy of the field, rates the
 * results and keeps the best. Rows count downwards from 1, and 0 is an empty cell.
 */
#include "real_play/placement.h"

namespace tarvel {

namespace {

// Outside the field, -1 equals no cell's number, so a line stops at the edge.
int At(const FieldCells& cells, int c, int r) {
  return c < 1 || c > kColumns || r < 1 || r > kRows ? -1 : cells[c][r];
}

// Length of the line of equal numbers through (c, r) along (dc, dr).
int LineThrough(const FieldCells& cells, int c, int r, int dc, int dr) {
  const int value = cells[c][r];
  int length = 1;
  for (int k = 1; At(cells, c + k * dc, r + k * dr) == value; ++k)
    ++length;
  for (int k = 1; At(cells, c - k * dc, r - k * dr) == value; ++k)
    ++length;
  return length;
}

int Worth(const FieldCells& cells, int column, int top) {
  static constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  int worth = top;  // lower is better: the field fills more slowly
  for (int r = top; r < top + 3; ++r) {
    for (const auto& d : kDirections) {
      const int length = LineThrough(cells, column, r, d[0], d[1]);
      // A pair adds 10, a line of three or more 1000. Without a streak the 3 x 4 lines add at most
      // 120 together.
      worth += length >= 3 ? 1000 : 10 * (length - 1);
    }
  }
  return worth;
}

}  // namespace

std::array<int, 3> Turned(const std::array<int, 3>& piece, int turns) {
  std::array<int, 3> out = piece;
  for (int t = 0; t < turns; ++t)
    out = {out[1], out[2], out[0]};
  return out;
}

Placement ChoosePlacement(const FieldCells& cells, const std::array<int, 3>& piece) {
  Placement best;
  int bestWorth = -1;
  for (int column = 1; column <= kColumns; ++column) {
    int stack = kRows + 1;
    // Going upwards, the last hit is the topmost filled cell; an empty column leaves kRows + 1,
    // which puts the piece on the last three rows.
    for (int r = kRows; r >= 1; --r)
      if (cells[column][r] != 0) stack = r;
    const int top = stack - 3;
    if (top < 1) continue;
    for (int turns = 0; turns < 3; ++turns) {
      FieldCells placed = cells;
      const auto turned = Turned(piece, turns);
      for (int k = 0; k < 3; ++k)
        placed[column][top + k] = turned[k];
      const int worth = Worth(placed, column, top);
      if (worth > bestWorth) {
        bestWorth = worth;
        best = {column, turns};
      }
    }
  }
  // Still column 0 when no column has three free rows above its stack.
  return best;
}

}  // namespace tarvel
