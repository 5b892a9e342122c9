#include "support/font_sheet.h"

namespace tarvel {

namespace {

constexpr Pixel kBackground = 0xFFFF00FF;

void Put(Image& image, int x, int y, Pixel p) {
  image->pixels[y * image->width + x] = p;
}

}  // namespace

FontSheet MakeFontSheet(int cell, int space, int height) {
  FontSheet sheet{cell, space, height, {}, CreateImage(13 * cell, 8 * cell)};
  std::fill(sheet.picture->pixels.begin(), sheet.picture->pixels.end(), kBackground);
  Put(sheet.picture, 12 * cell + 1 + space, 1, 0xFFFFFFFF);
  Put(sheet.picture, 13 * cell - 1, 1 + height, 0xFFFFFFFF);
  for (int g = 0; g < 96; ++g) {
    int left = g % 12 * cell, top = g / 12 * cell;
    int w = 2 + (g * 7) % (cell - 3);
    if (g == 5) w = cell - 1;     // ink in the last column
    if (g == 7 || g == 9) w = 1;  // an empty cell, and one inked only in column 0
    if (g == 9) Put(sheet.picture, left, top + 1, InkOf(g));
    sheet.widths[g] = w;
    if (w == 1) continue;
    for (int k = 1; k <= height; ++k)
      Put(sheet.picture, left + w, top + k, InkOf(g));
    Put(sheet.picture, left + 1, top + 1, InkOf(g));  // the glyph's own first pixel
  }
  return sheet;
}

}  // namespace tarvel
