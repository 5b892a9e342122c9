/*
 * Turns pictures, texts and rectangles into lists of screen points with the colour expected at
 * each, and scores a frame by how many points agree. The builders walk glyphs and opaque pixels
 * and hand each point to Probe::Add. Add checks no bounds, so points off the screen are dropped
 * before it is called. The two vectors of a probe run in parallel and must stay equally long.
 */
#include "soak/probes.h"

#include "gfx/builtin_font.h"
#include "gfx/kernels.h"

namespace tarvel {

namespace {

constexpr uint32_t kRgb = 0xFFFFFF;

bool OnScreen(int x, int y) {
  return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
}

// Calls visit(x, y, pixel) for each non-mask pixel of the image drawn at (x, y).
template <typename Visit>
void EachOpaquePixel(const Image& image, int x, int y, Visit visit) {
  // A glyph without a picture adds no points, while the pen still moves on.
  if (!image) return;
  for (int row = 0; row < image->height; ++row) {
    for (int col = 0; col < image->width; ++col) {
      Pixel p = image->pixels[row * image->width + col];
      if (!IsMaskPixel(p) && OnScreen(x + col, y + row)) visit(x + col, y + row, p);
    }
  }
}

// The pen walk of the screens' text drawing: glyph by glyph, one pixel apart.
template <typename Visit>
void EachGlyph(int x, const std::string& text, const ImageFont& font, Visit visit) {
  int64_t pen = x;
  // Read as unsigned, so Latin-1 letters do not turn negative. 'A' (65) is glyph 33; a code
  // outside the font draws nothing but still moves the pen by the one-pixel gap.
  for (unsigned char code : text) {
    int g = code - 32;
    if (g >= 0 && g < kFontGlyphs) {
      visit(static_cast<int>(pen), font.glyphs[g]);
      pen += font.widths[g];
    }
    pen += 1;
  }
}

}  // namespace

void Probe::Add(int x, int y, uint32_t rgb) {
  at.push_back(y * kScreenWidth + x);
  colour.push_back(rgb & kRgb);
}

// The frame must hold the whole screen in rows of kScreenWidth pixels. The top byte is ignored on
// both sides.
double Probe::Match(const uint32_t* pixels) const {
  if (at.empty()) return 0;
  size_t same = 0;
  for (size_t i = 0; i < at.size(); ++i)
    same += (pixels[at[i]] & kRgb) == colour[i];
  return static_cast<double>(same) / static_cast<double>(at.size());
}

Probe& Probe::Thin(size_t most) {
  if (most == 0 || at.size() <= most) return *this;
  // Rounded up to keep within the limit: 2000 points with a limit of 800 give step 3 and 667
  // points, where step 2 would keep 1000.
  size_t step = (at.size() + most - 1) / most;
  size_t kept = 0;
  for (size_t i = 0; i < at.size(); i += step, ++kept) {
    at[kept] = at[i];
    colour[kept] = colour[i];
  }
  at.resize(kept);
  colour.resize(kept);
  return *this;
}

Probe MaskedImageProbe(const Image& image, int x, int y) {
  Probe probe;
  EachOpaquePixel(image, x, y, [&](int px, int py, Pixel p) { probe.Add(px, py, p); });
  return probe;
}

Probe TextProbe(int x, int y, const std::string& text, const ImageFont& font) {
  Probe probe;
  EachGlyph(x, text, font, [&](int at, const Image& glyph) {
    EachOpaquePixel(glyph, at, y, [&](int px, int py, Pixel p) { probe.Add(px, py, p); });
  });
  return probe;
}

Probe BlendedTextProbe(int x, int y, const std::string& text, const ImageFont& font, int alpha,
                       const Image& backdrop) {
  Probe probe;
  if (!backdrop) return probe;
  EachGlyph(x, text, font, [&](int at, const Image& glyph) {
    EachOpaquePixel(glyph, at, y, [&](int px, int py, Pixel p) {
      if (px >= backdrop->width || py >= backdrop->height) return;
      Pixel under = backdrop->pixels[py * backdrop->width + px];
      if (IsMaskPixel(under)) return;  // the frame before shows through: not known
      // The blend runs in place on a single pixel that starts as the backdrop's, so the expected
      // colour has the active kernel's own rounding.
      Pixel out = under & kRgb;
      ActiveKernels().blend(&out, &p, 1, alpha);
      probe.Add(px, py, out);
    });
  });
  return probe;
}

Probe GridTextProbe(int row, int column, const std::string& text) {
  Probe probe;
  // Rows and columns count from 1 in cells of 8 by 8 pixels: row 34, column 22 starts at x 168, y
  // 264.
  int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = BuiltinFont[static_cast<unsigned char>(text[i])];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The highest bit is the leftmost pixel.
        bool on = (glyph[y] >> (7 - x)) & 1;
        int px = x0 + static_cast<int>(i) * 8 + x;
        if (OnScreen(px, y0 + y)) probe.Add(px, y0 + y, on ? kRgb : 0);
      }
    }
  }
  return probe;
}

Probe FillProbe(int x0, int y0, int x1, int y1, uint32_t rgb) {
  Probe probe;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (OnScreen(x, y)) probe.Add(x, y, rgb);
    }
  }
  return probe;
}

}  // namespace tarvel
