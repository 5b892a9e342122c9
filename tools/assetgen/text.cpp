/*
 * Loads fonts through FreeType and draws text one glyph at a time. DrawString renders each
 * character to a coverage bitmap, blends it onto the canvas and moves the pen by its advance;
 * DrawCentred measures with the same advances first. Size and width scale are stored in the face,
 * so they must be set before measuring and stay in force for later users of the shared faces.
 */
#include "assetgen/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/rounding.h"

namespace tarvel {

struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

FontFace::FontFace(const char* path) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) return;
  // A null face is what Ok and the destructor go by.
  if (FT_New_Face(impl_->library, path, 0, &impl_->face) != 0) impl_->face = nullptr;
}

FontFace::~FontFace() {
  // The face goes first, because closing the library would free it too.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool FontFace::Ok() const {
  return impl_->face != nullptr;
}

void FontFace::SetSize(float pixels) {
  // FreeType counts in 64ths of a point, and at 72 dpi a point is a pixel: 12.5 pixels become 800.
  // The zero width means the same as the height.
  FT_Set_Char_Size(impl_->face, 0, RoundEven(pixels * 64), 72, 72);
}

void FontFace::SetWidthScale(float factor) {
  // 16.16 fixed point, where 0x10000 is 1. The transform also scales the advance, so Measure
  // follows the stretch.
  FT_Matrix matrix{RoundEven(factor * 65536), 0, 0, 0x10000};
  FT_Set_Transform(impl_->face, &matrix, nullptr);
}

GlyphBitmap FontFace::Render(unsigned char c) const {
  GlyphBitmap out;
  FT_Face face = impl_->face;
  // A character that fails to load gives an empty bitmap with no advance and so leaves no gap.
  if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
  const FT_GlyphSlot slot = face->glyph;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.width = static_cast<int>(slot->bitmap.width);
  out.rows = static_cast<int>(slot->bitmap.rows);
  out.advance = static_cast<float>(slot->advance.x) / 64.0f;
  out.coverage.resize(static_cast<size_t>(out.width) * out.rows);
  for (int y = 0; y < out.rows; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Copied because the face reuses its slot for the next glyph. Rows are pitch bytes apart in
      // the source, which can be more than the width.
      out.coverage[static_cast<size_t>(y) * out.width + x] =
          slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
  }
  return out;
}

float FontFace::Measure(std::string_view text) const {
  float pen = 0;
  for (char c : text)
    pen += Render(static_cast<unsigned char>(c)).advance;
  return pen;
}

namespace {

// The generator cannot draw anything without its fonts, so a missing one ends it.
FontFace& Checked(FontFace& face, const char* path) {
  if (!face.Ok()) {
    std::fprintf(stderr, "tarvel-assetgen: cannot open font %s\n", path);
    std::exit(1);
  }
  return face;
}

}  // namespace

FontFace& BoldFace() {
  // Opened on the first call and shared by all later ones.
  static FontFace face(TARVEL_FONT_BOLD);
  return Checked(face, TARVEL_FONT_BOLD);
}

FontFace& RegularFace() {
  static FontFace face(TARVEL_FONT_REGULAR);
  return Checked(face, TARVEL_FONT_REGULAR);
}

float DrawString(Canvas& canvas, const FontFace& face, std::string_view text, float x,
                 float baseline, const Paint& paint) {
  float pen = x;
  for (char ch : text) {
    GlyphBitmap g = face.Render(static_cast<unsigned char>(ch));
    // The pen keeps its fraction and just the glyph's position is rounded, so errors do not build
    // up along the line.
    int gx = RoundAway(pen) + g.left;
    int gy = RoundAway(baseline) - g.top;
    for (int y = 0; y < g.rows; ++y) {
      for (int x2 = 0; x2 < g.width; ++x2) {
        uint8_t cov = g.coverage[static_cast<size_t>(y) * g.width + x2];
        if (cov == 0) continue;
        const int px = gx + x2, py = gy + y;
        // The paint is sampled at the pixel's own place on the canvas, so a gradient runs on
        // across glyphs.
        BlendPixel(canvas, px, py, paint(PixelCentre(px), PixelCentre(py)), cov / 255.0f);
      }
    }
    pen += g.advance;
  }
  return pen;
}

void DrawCentred(Canvas& canvas, const FontFace& face, std::string_view text, float cx,
                 float baseline, const Paint& paint) {
  // The start is rounded to a whole pixel, so the text may sit up to half a pixel off centre.
  DrawString(canvas, face, text, std::round(cx - face.Measure(text) / 2), baseline, paint);
}

}  // namespace tarvel
