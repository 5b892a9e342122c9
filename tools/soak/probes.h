// Pixels a screen is known to show, worked out from the game's own pictures
// and fonts, to be compared with the picture the window last showed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/image_font.h"
#include "gfx/screen.h"

namespace tarvel {

struct Probe {
  std::vector<int32_t> at;       // pixel index y * width + x
  std::vector<uint32_t> colour;  // 0xRRGGBB

  void Add(int x, int y, uint32_t rgb);
  // The share of points the picture agrees with; 0 for a probe without points.
  double Match(const uint32_t* pixels) const;
  // Keeps at most `most` points, spread evenly, so a check stays cheap.
  Probe& Thin(size_t most);
};

// The picture's non-mask pixels, drawn masked at (x, y).
Probe MaskedImageProbe(const Image& image, int x, int y);
// The glyph pixels of a masked text (spacing 1, as the screens draw it).
Probe TextProbe(int x, int y, const std::string& text, const ImageFont& font);
// The glyph pixels of a text blended at `alpha` over the backdrop drawn at (0, 0).
Probe BlendedTextProbe(int x, int y, const std::string& text, const ImageFont& font, int alpha,
                       const Image& backdrop);
// Every pixel of the text grid's cells from (row, column) on, both colours.
Probe GridTextProbe(int row, int column, const std::string& text);
// A rectangle of one colour, x1 and y1 excluded.
Probe FillProbe(int x0, int y0, int x1, int y1, uint32_t rgb);

}  // namespace tarvel
