// The seven number tiles: one hue each, a bevelled face and a large digit.
#include <array>
#include <cmath>
#include <string>

#include "assetgen/picture_set.h"
#include "assetgen/text.h"

namespace tarvel {

namespace {

constexpr uint32_t kTileEdge = 0xFF0A0A1E;

// Hues spread round the wheel so that no two tiles are confused at a glance.
constexpr std::array<float, 8> kHues = {0, 0, 28, 54, 125, 185, 222, 292};

// Outlined digit: the dark ring is the glyph stamped around its own position.
void DrawDigit(Canvas& canvas, char digit, float cx, float baseline, float outline) {
  FontFace& face = BoldFace();
  const std::string text(1, digit);
  const GlyphBitmap glyph = face.Render(static_cast<unsigned char>(digit));
  const float x =
      std::round(cx - static_cast<float>(glyph.width) / 2.0f - static_cast<float>(glyph.left));
  const int r = static_cast<int>(std::ceil(outline));  // whole already
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      if (static_cast<float>(dx * dx + dy * dy) > outline * outline + 0.5f) continue;
      DrawString(canvas, face, text, x + static_cast<float>(dx), baseline + static_cast<float>(dy),
                 Solid(kTileEdge));
    }
  }
  DrawString(canvas, face, text, x, baseline, VerticalGradient(0xFFFFFFFF, 0xFFE4ECFF, 0, 1e4f));
}

}  // namespace

uint32_t CellHue(int value) {
  return Hsv(kHues[value], 0.85f, 0.95f);
}

void DrawCellTile(Canvas& canvas, int value, float x, float y, float size) {
  const float s = size / 20.0f;
  const float hue = kHues[value];
  const uint32_t light = Hsv(hue, 0.55f, 1.0f), mid = Hsv(hue, 0.85f, 0.95f),
                 dark = Hsv(hue, 0.95f, 0.55f);
  FillShape(canvas, RoundBox(x, y, x + size, y + size, 3 * s), Solid(kTileEdge));
  FillShape(canvas, RoundBox(x + 1 * s, y + 1 * s, x + size - 1 * s, y + size - 1 * s, 2.5f * s),
            VerticalGradient(light, dark, y + 1 * s, y + size - 1 * s));
  FillShape(
      canvas,
      RoundBox(x + 2.5f * s, y + 2.5f * s, x + size - 2.5f * s, y + size - 2.5f * s, 1.5f * s),
      RadialGradient(mid, Mix(mid, dark, 0.4f), x + size * 0.4f, y + size * 0.35f, size));
  BoldFace().SetSize(16.5f * s);
  DrawDigit(canvas, static_cast<char>('0' + value), x + size / 2, y + size * 0.82f, s);
}

void AddCellPictures(std::vector<PictureFile>& out) {
  Canvas sheet(140, 20);
  for (int value = 1; value <= 7; ++value)
    DrawCellTile(sheet, value, static_cast<float>((value - 1) * 20), 0, 20);
  out.push_back(MakePicture("sprites/cells_2.png", sheet, FlattenOver(sheet, kTileEdge)));
}

}  // namespace tarvel
