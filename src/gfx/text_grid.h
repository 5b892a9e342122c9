// Cells of the 80 x 60 text grid, addressed as one running index so that a
// long line continues on the next row.
#pragma once

#include <cstdint>

namespace tarvel {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 60;

int64_t CellIndex(int64_t row, int64_t column);
// Moves TextCursor to the cell with this running index.
void PlaceCursorAt(int64_t index);
// Draws one character opaque into its cell; cells off the grid are skipped.
void DrawCell(int64_t index, uint8_t code);
// The line editor's cursor: one foreground line across the cell's bottom row.
void DrawCellUnderline(int64_t index);

}  // namespace tarvel
