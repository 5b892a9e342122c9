/*
 * Draws text as 8 x 8 pixel cells, addressed by a running index that may lie off the grid.
 * PrintText turns the 1-based TextCursor into an index, draws byte by byte, then turns the index
 * reached back into a cursor. Each drawing call opens its own ScreenDraw for just the rows it
 * writes.
 */
#include "gfx/text_grid.h"

#include <algorithm>

#include "gfx/builtin_font.h"
#include "gfx/screen.h"
#include "gfx/screen_access.h"

namespace tarvel {

namespace {

constexpr Pixel kTextForeground = 0xFFFFFFFF;
constexpr Pixel kTextBackground = 0xFF000000;

// Rounds down where plain division rounds toward zero: index -1 gives row -1, so PlaceCursorAt
// sets row 0, column 80.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool OnGrid(int64_t index) {
  return index >= 0 && index < int64_t{kTextColumns} * kTextRows;
}

// The frame row of the cell's top pixels.
int64_t CellTop(int64_t index) {
  return index / kTextColumns * 8;
}

Pixel* CellOrigin(Pixel* frame, int64_t index) {
  return frame + CellTop(index) * kScreenWidth + index % kTextColumns * 8;
}

}  // namespace

int64_t CellIndex(int64_t row, int64_t column) {
  return (row - 1) * kTextColumns + (column - 1);
}

void PlaceCursorAt(int64_t index) {
  int64_t row = FloorDiv(index, kTextColumns);
  TextCursor = {static_cast<int32_t>(row + 1),
                static_cast<int32_t>(index - row * kTextColumns + 1)};
}

void DrawCell(int64_t index, uint8_t code) {
  if (!OnGrid(index)) return;
  ScreenDraw draw;
  Pixel* origin = CellOrigin(draw.Rows(CellTop(index), CellTop(index) + 7), index);
  const auto& glyph = BuiltinFont[code];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The glyph's top bit is its leftmost pixel.
      bool on = (glyph[y] >> (7 - x)) & 1;
      origin[y * kScreenWidth + x] = on ? kTextForeground : kTextBackground;
    }
  }
}

void DrawCellUnderline(int64_t index) {
  if (!OnGrid(index)) return;
  ScreenDraw draw;
  int64_t bottom = CellTop(index) + 7;
  // CellOrigin adds the cell's full row offset, so it needs the frame's start from Rows, not the
  // first row asked for.
  Pixel* line = CellOrigin(draw.Rows(bottom, bottom), index) + 7 * kScreenWidth;
  std::fill(line, line + 8, kTextForeground);
}

void LocateText(int32_t row, int32_t column) {
  TextCursor = {row, column};
}

void PrintText(const std::string& text, bool newline) {
  int64_t at = CellIndex(TextCursor.row, TextCursor.column);
  for (unsigned char c : text)
    DrawCell(at++, c);
  PlaceCursorAt(at);
  if (newline) TextCursor = {TextCursor.row + 1, 1};
}

}  // namespace tarvel
