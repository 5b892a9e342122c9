/*
 * Compares a screenshot with the glyphs of the small font, pixel by pixel, stopping at the first
 * ink pixel that differs.
 */
#include "support/text_on_shot.h"

#include "gfx/image_font.h"
#include "support/game_dir.h"

namespace tarvel {

namespace {

const ImageFont& SmallFont() {
  static ImageFont font;
  // Glyphs are indexed by code - 32, so 33 is 'A'; its absence means the font is not loaded yet.
  if (!font.glyphs[33]) {
    std::string why;
    PlatformStart(0, nullptr, why);
    OpenScreen(why);
    LoadImageFont(GameFile("sprites/24bitfnt2.png"), font, 23, kProportional);
  }
  return font;
}

}  // namespace

bool ShowsText(const Picture& shot, int x, int y, const std::string& text) {
  const ImageFont& font = SmallFont();
  for (unsigned char c : text) {
    const Image& glyph = font.glyphs[c - 32];
    for (int gy = 0; glyph && gy < glyph->height; ++gy) {
      for (int gx = 0; gx < glyph->width; ++gx) {
        Pixel p = glyph->pixels[gy * glyph->width + gx];
        // Background under mask pixels is ignored, as is alpha.
        if (!IsMaskPixel(p) && (shot.At(x + gx, y + gy) & 0xFFFFFF) != (p & 0xFFFFFF)) return false;
      }
    }
    x += font.widths[c - 32] + 1;
  }
  return true;
}

}  // namespace tarvel
