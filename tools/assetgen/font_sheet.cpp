// The two font pictures: 12 x 8 glyph cells plus the calibration cell whose
// two marker pixels tell the loader the space width and the glyph height.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "assetgen/font_layout.h"
#include "assetgen/picture_set.h"
#include "assetgen/text.h"

namespace tarvel {

namespace {

constexpr uint32_t kGlyphEdge = 0xFF0B0A24;
constexpr uint32_t kMarker = 0xFFFFFFFF;

struct Style {
  FontMetrics metrics;
  float em = 0;
  int outline = 0;    // dark ring around the ink
  int lead = 0;       // blank columns before the ink
  int blankRows = 0;  // rows left free under the deepest descender
  Paint fill;
};

// Code 127 (delete) has no printable shape: its cell stays empty.
constexpr int kDelete = 127;

// One glyph, rendered into a canvas as high as the font and as wide as a cell
// allows, flattened; column 0 here is the cell's second column.
std::vector<uint32_t> RenderGlyph(const Style& style, const FontFace& face, int code, int top) {
  const int w = style.metrics.cell - 1, h = style.metrics.height;
  Canvas glyph(w, h);
  if (code != ' ' && code != kDelete) {
    GlyphBitmap g = face.Render(static_cast<unsigned char>(code));
    const float pen = static_cast<float>(style.lead + style.outline - std::min(0, g.left));
    // A sign wholly below the baseline (the underscore) is lifted onto the last row.
    const int lift = g.top <= 0 ? std::max(0, top + style.outline + g.rows - g.top - h) : 0;
    DrawString(glyph, face, std::string(1, static_cast<char>(code)), pen,
               static_cast<float>(top + style.outline - lift), style.fill);
  }
  return Flatten(glyph, style.outline, kGlyphEdge);
}

int LastInkColumn(const std::vector<uint32_t>& glyph, int w, int h) {
  for (int x = w - 1; x >= 0; --x) {
    for (int y = 0; y < h; ++y) {
      if (glyph[static_cast<size_t>(y) * w + x] != kMaskArgb) return x;
    }
  }
  return -1;
}

int Ascent(const FontFace& face, const std::string& codes) {
  int top = 0;
  for (char c : codes)
    top = std::max(top, face.Render(static_cast<unsigned char>(c)).top);
  return top;
}

int Descent(const FontFace& face, const std::string& codes) {
  int bottom = 0;
  for (char c : codes) {
    GlyphBitmap g = face.Render(static_cast<unsigned char>(c));
    bottom = std::max(bottom, g.rows - g.top);
  }
  return bottom;
}

// Letters and digits set the baseline; taller signs such as brackets lose a
// pixel at the top rather than shrink every letter.
const std::string kTallCodes = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const std::string kDeepCodes = "gjpqy,;";

// The largest em size whose letters fit the font's height, in quarter pixels.
float FitEm(const Style& style) {
  FontFace& face = BoldFace();
  float best = 4;
  for (int quarters = 16; quarters <= 192; ++quarters) {
    const float em = static_cast<float>(quarters) / 4;
    face.SetSize(em);
    if (Ascent(face, kTallCodes) + Descent(face, kDeepCodes) + 2 * style.outline <=
        style.metrics.height - style.blankRows)
      best = em;
  }
  return best;
}

FontPicture Build(Style style) {
  FontMetrics& m = style.metrics;
  FontFace& face = BoldFace();
  face.SetSize(style.em);
  const int top = Ascent(face, kTallCodes);
  const int pw = m.PictureWidth(), cw = m.cell - 1;
  std::vector<uint32_t> pixels(static_cast<size_t>(pw) * m.PictureHeight(), kMaskArgb);
  for (int i = 0; i < kFontCells; ++i) {
    const std::vector<uint32_t> glyph = RenderGlyph(style, face, 32 + i, top);
    const int x0 = (i % kFontColumns) * m.cell + 1, y0 = (i / kFontColumns) * m.cell + 1;
    for (int y = 0; y < m.height; ++y) {
      std::copy_n(&glyph[static_cast<size_t>(y) * cw], cw,
                  &pixels[static_cast<size_t>(y0 + y) * pw + x0]);
    }
    m.widths[i] = std::max(1, LastInkColumn(glyph, cw, m.height) + 1);
  }
  m.widths[0] = m.spaceWidth;
  const int calibration = kFontColumns * m.cell;
  pixels[static_cast<size_t>(1) * pw + calibration + 1 + m.spaceWidth] = kMarker;
  pixels[static_cast<size_t>(1 + m.height) * pw + (calibration + m.cell - 1)] = kMarker;
  face.SetWidthScale(1);
  return FontPicture{m, std::move(pixels)};
}

// Glyph widths alone, for the searches below.
FontMetrics Measure(Style style) {
  return Build(std::move(style)).metrics;
}

float MeanWidth(const FontMetrics& m, const std::string& letters) {
  float sum = 0;
  for (unsigned char c : letters)
    sum += static_cast<float>(m.widths[c - 32]);
  return sum / static_cast<float>(letters.size());
}

}  // namespace

int TextWidth(const FontMetrics& font, const std::string& text) {
  int width = 0;
  for (char c : text) {
    const int g = static_cast<unsigned char>(c) - 32;
    width += (g >= 0 && g < kFontCells ? font.widths[g] : 0) + 1;
  }
  return width;
}

FontPicture MakeNormalFont() {
  Style style;
  style.metrics = {
      "sprites/velmora_font_normal.png", kNormalFontCell, kNormalFontHeight, kNormalFontSpace, {}};
  style.outline = 2;
  style.lead = 1;
  style.em = FitEm(style);
  style.fill = [](float, float y) {
    return y < 17 ? Mix(0xFFFFFFFF, 0xFF8CF0FF, y / 17)
                  : Mix(0xFF8CF0FF, 0xFFB070FF, (y - 17) / 16);
  };
  // The menus centre their words for capitals about 32 pixels apart.
  const std::string menuLetters = "OPTIONSHELPEXITBACKARCADETIMETRIALCHALLENGE";
  float bestScale = 1, bestError = 1e9f;
  for (int step = 0; step <= 32; ++step) {
    const float scale = 0.8f + static_cast<float>(step) / 64.0f;
    BoldFace().SetWidthScale(scale);
    const float error = std::fabs(MeanWidth(Measure(style), menuLetters) - 31.0f);
    if (error < bestError) bestError = error, bestScale = scale;
  }
  BoldFace().SetWidthScale(bestScale);
  return Build(style);
}

FontPicture MakeSmallFont() {
  Style style;
  style.metrics = {"sprites/24bitfnt2.png", kSmallFontCell, kSmallFontHeight, kSmallFontSpace, {}};
  // Lines of this font are drawn one glyph height apart: a blank row keeps
  // one line's descenders off the next line's capitals.
  style.blankRows = 1;
  style.em = FitEm(style);
  style.fill = Solid(0xFFF2F6FF);
  // The widest glyphs that still let each mode description fit its dark strip
  // (the text starts 2 pixels into the strip).
  const std::vector<std::pair<std::string, int>> strips = {
      {"The Regular Game. Excellent For Long Games!", 344},
      {"Race Against Time!", 144},
      {"Create Explodes To Level Up In Time Limit!", 338},
      {"How Much pressure can you withstand?", 338}};
  float bestScale = 0.8f;
  for (int step = 0; step <= 48; ++step) {
    const float scale = 0.8f + static_cast<float>(step) / 64.0f;
    BoldFace().SetWidthScale(scale);
    const FontMetrics m = Measure(style);
    bool fits = true;
    for (const auto& [text, strip] : strips)
      fits = fits && TextWidth(m, text) <= strip - 4;
    if (fits) bestScale = scale;
  }
  BoldFace().SetWidthScale(bestScale);
  return Build(style);
}

void AddFontPictures(std::vector<PictureFile>& out) {
  for (FontPicture font : {MakeNormalFont(), MakeSmallFont()}) {
    const FontMetrics& m = font.metrics;
    out.push_back(PictureFile{m.path, m.PictureWidth(), m.PictureHeight(), std::move(font.pixels)});
  }
}

}  // namespace tarvel
