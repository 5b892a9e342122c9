// Fonts made of one picture per character, cut at start-up from a font
// picture that holds the characters in a 12 x 8 grid with a calibration cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gfx/screen.h"

namespace tarvel {

constexpr int kFontGlyphs = 98;  // codes 32 to 129; 128 and 129 stay empty

struct ImageFont {
  std::array<Image, kFontGlyphs> glyphs;  // index g: the character 32 + g
  std::array<int32_t, kFontGlyphs> widths{};
  int32_t height = 0;
};
// The large menu font and the small font of the HUD, results and remarks.
// Program-wide like the pictures: loaded once at start-up, read by every screen.
extern ImageFont NormalFont;
extern ImageFont Font24;

constexpr int32_t kProportional = 1;
constexpr int32_t kFixedWidth = 2;  // every glyph as wide as the space
constexpr int32_t kTextMasked = 1;  // mask pixels transparent
constexpr int32_t kTextOpaque = 2;  // the glyphs' background drawn too

// Draws the font picture on the cleared screen, scans its markers and glyph
// widths, captures every glyph and clears the screen again. A picture that is
// missing or lacks its markers gives empty glyphs of width 0.
void LoadImageFont(const std::string& file, ImageFont& font, int32_t cellSize, int32_t widthMode);
void DrawText(int32_t x, int32_t y, const std::string& text, const ImageFont& font, int32_t spacing,
              int32_t mode);
// Every glyph blended; an alpha outside 0 to 255 draws as 255.
void DrawTextAlpha(int32_t x, int32_t y, const std::string& text, const ImageFont& font,
                   int32_t spacing, int32_t alpha);

}  // namespace tarvel
