// Where a falling piece can come to rest, for the programs that play the game
// by themselves (the soak driver and the real-window play test): the piece's
// rotations, the room above each column's stack, the field with the piece
// dropped there, the lines of equal numbers it makes, and the placement that
// scores soonest.
#pragma once

#include <array>
#include <cstdint>

#include "game/board.h"

namespace tarvel {

using PieceCells = std::array<int32_t, 3>;  // top to bottom

struct Placement {
  int column = 0;
  int turns = 0;  // presses of Up
};

// The piece after `turns` presses of Up: each moves every number one place up.
PieceCells Turned(const PieceCells& cells, int turns);
// The empty cells above a column's stack.
int Room(const BoardGrid& field, int column);
// The field with the piece at rest on the column's stack, which has room for it.
BoardGrid Dropped(const BoardGrid& field, int column, const PieceCells& cells);
// The length of the line of equal numbers through (c, r) along (dc, dr), both ways.
int LineThrough(const BoardGrid& field, int c, int r, int dc, int dr);
// The longest of those lines in the four directions.
int LongestLine(const BoardGrid& field, int c, int r);

// The column and rotation that make a line of three now if any does, else
// the one that sets most equal numbers side by side, low in the field. Only
// to score quickly, not to play well.
Placement QuickestScore(const BoardGrid& field, const PieceCells& cells);

}  // namespace tarvel
