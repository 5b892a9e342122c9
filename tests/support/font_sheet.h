// Synthetic font pictures for the tests: the grid and calibration layout of
// the game's font pictures, with known markers and glyph widths.
#pragma once

#include <array>
#include <string>

#include "gfx/screen.h"

namespace tarvel {

struct FontSheet {
  int cell;
  int space;
  int height;
  std::array<int, 96> widths;  // the width each glyph's ink gives it
  Image picture;
};

// The colour of glyph g's ink, so a test can tell glyphs apart on the screen.
inline Pixel InkOf(int g) {
  return 0xFF000000u | static_cast<Pixel>(0x10000 + g);
}

// Ink in column `widths[g]` of every cell (with a few cells left empty or
// inked only in their never-read first column), on a mask-colour background.
FontSheet MakeFontSheet(int cell, int space, int height);

}  // namespace tarvel
