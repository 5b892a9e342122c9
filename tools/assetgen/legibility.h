// How legible the generated pictures are on the screens that show them: the
// tiles against every field they are drawn on, their numerals, the tiles
// under dichromatic vision, and the gap between lines of the small font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/colour_maths.h"

namespace tarvel {

// Decoded pixels, 0xAARRGGBB row by row.
struct PixelPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The panel's green inside its red frame, where the play screen shows the field.
struct ScreenBox {
  int left = 0, top = 0, width = 0, height = 0;
};
inline constexpr ScreenBox kBlendedField = {151, 151, 139, 279};

// That box with Background and Alpha on, every 0xRRGGBB pixel of it, after
// the first `frames` frames of a game begun on a black screen (where no tile
// has been).
std::vector<uint32_t> BlendedField(const PixelPicture& background, int frames);

struct FieldColour {
  std::string name;
  Rgb colour;
};

// The panel's green as the game's play screen shows it under each setting:
// opaque, blended over the scrolling background (mean of a whole scroll
// cycle, and the mean of its darkest and of its lightest tenth of pixels) and
// blended over black.
std::vector<FieldColour> FieldColours(const PixelPicture& background);

struct TileOnField {
  double difference = 0;  // CIEDE2000, body to field
  double bodyContrast = 0, outerContrast = 0, innerContrast = 0;
  double BestContrast() const;
};

struct TileFigures {
  Rgb body;   // mean inside the two edge bands, numeral left out
  Rgb outer;  // mean of the outermost ring of pixels
  Rgb inner;  // mean of the ring inside it
  Rgb fill;   // mean of the pixels the numeral's fill covers whole
  double fillContrast = 0;
  std::vector<TileOnField> fields;  // in the order of FieldColours
};

// Tile `value` (1 to 7) of the cells sheet.
TileFigures MeasureTile(const PixelPicture& cells, int value,
                        const std::vector<FieldColour>& fields);

// The smallest CIEDE2000 difference between two of the seven tile bodies seen
// with that dichromacy, and the pair it is between.
struct Separation {
  double difference = 0;
  int first = 0, second = 0;
};
Separation TileSeparation(const std::vector<Rgb>& bodies, Dichromacy kind);

// Rows of the small font's glyphs: the highest row any letter or digit
// inks, the lowest any inks, and the blank rows left between two lines drawn
// `pitch` pixels apart.
struct LineGap {
  int top = 0, bottom = 0, blankRows = 0;
};
LineGap MeasureLineGap(const PixelPicture& font, int cell, int height, int pitch);

}  // namespace tarvel
