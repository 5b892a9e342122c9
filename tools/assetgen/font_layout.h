// The layout of the two font pictures and the metrics the generator builds
// them to, so that tests can hold the game's font loader to them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvel {

inline constexpr int kFontColumns = 12;
inline constexpr int kFontRows = 8;
inline constexpr int kFontCells = kFontColumns * kFontRows;  // codes 32 to 127

struct FontMetrics {
  std::string path;  // relative to the game directory
  int cell = 0;      // cell size in pixels
  int height = 0;    // every glyph's height
  int spaceWidth = 0;
  // Advance of each glyph (code 32 + index): its last column of ink, counted
  // from the cell's second column; a cell without ink counts 1, the space
  // takes spaceWidth.
  std::array<int, kFontCells> widths{};
  int PictureWidth() const { return (kFontColumns + 1) * cell; }
  int PictureHeight() const { return kFontRows * cell; }
};

// The menus' large font and the small one of the descriptions, HUD and results.
inline constexpr int kNormalFontCell = 49;
inline constexpr int kNormalFontHeight = 38;
inline constexpr int kNormalFontSpace = 14;
inline constexpr int kSmallFontCell = 23;
inline constexpr int kSmallFontHeight = 10;
inline constexpr int kSmallFontSpace = 3;

// The metrics and glyph pixels of each font (pixels row by row over the whole
// picture, the mask colour where no glyph is).
struct FontPicture {
  FontMetrics metrics;
  std::vector<uint32_t> pixels;
};

FontPicture MakeNormalFont();
FontPicture MakeSmallFont();

// Width that the game's text drawing gives a line with one pixel of extra spacing.
int TextWidth(const FontMetrics& font, const std::string& text);

}  // namespace tarvel
