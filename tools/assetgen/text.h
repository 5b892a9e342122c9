// Text drawn with FreeType from the font files named by the build.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "assetgen/canvas.h"

namespace tarvel {

// One rendered character: coverage 0 to 255, placed relative to the pen.
struct GlyphBitmap {
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  float advance = 0;
  std::vector<uint8_t> coverage;
};

class FontFace {
 public:
  explicit FontFace(const char* path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool Ok() const;
  // Size of the em square in pixels; fractions allowed.
  void SetSize(float pixels);
  // Stretches glyphs horizontally by the factor (1 is the face's own shapes).
  void SetWidthScale(float factor);
  GlyphBitmap Render(unsigned char c) const;
  float Measure(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The two faces every picture uses, opened once.
FontFace& BoldFace();
FontFace& RegularFace();

// Draws text with its pen starting at x on the baseline; returns the pen's end.
float DrawString(Canvas& canvas, const FontFace& face, std::string_view text, float x,
                 float baseline, const Paint& paint);
// Same, centred on cx.
void DrawCentred(Canvas& canvas, const FontFace& face, std::string_view text, float cx,
                 float baseline, const Paint& paint);

}  // namespace tarvel
