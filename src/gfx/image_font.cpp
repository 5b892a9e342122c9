#include "gfx/image_font.h"

#include "gfx/png.h"

namespace tarvel {

ImageFont NormalFont;
ImageFont Font24;

namespace {

// The captured glyph, or a null image where a malformed picture would give
// corners the wrong way round.
Image CaptureGlyph(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x2 < x1 || y2 < y1) return nullptr;
  Image glyph = CreateImage(x2 - x1 + 1, y2 - y1 + 1);
  CaptureImage(x1, y1, x2, y2, glyph);
  return glyph;
}

void PutFontPicture(const std::string& file) {
  if (file.find(".png") != std::string::npos) {
    Image picture = LoadPng(file);
    PutImage(0, 0, picture, PutMode::Copy, 0);
  } else {
    LoadBitmapToScreen(file);
  }
}

// The first i from 2 to S whose pixel differs from the background, less 1; -1 if none.
template <typename PixelAt>
int32_t Marker(int32_t cell, Pixel bg, PixelAt pixelAt) {
  for (int32_t i = 2; i <= cell; ++i) {
    if (pixelAt(i) != bg) return i - 1;
  }
  return -1;
}

// The rightmost column, from S - 1 down to 2, that holds a pixel other than
// the background; 1 when none does.
int32_t GlyphWidth(int32_t left, int32_t top, int32_t cell, int32_t height, Pixel bg) {
  int32_t w = cell - 1;
  for (; w > 1; --w) {
    for (int32_t k = 1; k <= height; ++k) {
      if (ReadPixel(left + w, top + k) != bg) return w;
    }
  }
  return w;
}

}  // namespace

void LoadImageFont(const std::string& file, ImageFont& font, int32_t cellSize, int32_t widthMode) {
  const int32_t s = cellSize;
  ClearScreen();
  PutFontPicture(file);
  Pixel bg = ReadPixel(12 * s + 1, 1);
  int32_t space = Marker(s, bg, [&](int32_t i) { return ReadPixel(12 * s + i, 1); });
  int32_t height = Marker(s, bg, [&](int32_t i) { return ReadPixel(13 * s - 1, i); });
  for (int32_t r = 0; r <= 7; ++r) {
    for (int32_t c = 0; c <= 11; ++c) {
      int32_t g = 12 * r + c;
      int32_t w = GlyphWidth(c * s, r * s, s, height, bg);
      if (widthMode == kFixedWidth) w = space;
      font.glyphs[g] = CaptureGlyph(c * s + 1, r * s + 1, c * s + w, r * s + height);
      font.widths[g] = height < 1 || w < 1 ? 0 : w;
    }
  }
  // The space is as wide as its marker says, whatever its cell holds.
  font.glyphs[0] = CaptureGlyph(1, 1, space, height);
  font.widths[0] = font.glyphs[0] ? space : 0;
  font.height = height;
  ClearScreen();
}

namespace {

template <typename DrawGlyph>
void EachGlyph(int32_t x, const std::string& text, const ImageFont& font, int32_t spacing,
               DrawGlyph draw) {
  int64_t pen = x;
  for (unsigned char code : text) {
    int g = code - 32;
    if (g >= 0 && g < kFontGlyphs) {
      draw(static_cast<double>(pen), font.glyphs[g]);
      pen += font.widths[g];
    }
    pen += spacing;
  }
}

}  // namespace

void DrawText(int32_t x, int32_t y, const std::string& text, const ImageFont& font, int32_t spacing,
              int32_t mode) {
  PutMode put = mode == kTextOpaque ? PutMode::Copy : PutMode::Masked;
  EachGlyph(x, text, font, spacing,
            [&](double at, const Image& glyph) { PutImage(at, y, glyph, put, 0); });
}

void DrawTextAlpha(int32_t x, int32_t y, const std::string& text, const ImageFont& font,
                   int32_t spacing, int32_t alpha) {
  int a = alpha < 0 || alpha > 255 ? 255 : alpha;
  EachGlyph(x, text, font, spacing,
            [&](double at, const Image& glyph) { PutImage(at, y, glyph, PutMode::Blend, a); });
}

}  // namespace tarvel
