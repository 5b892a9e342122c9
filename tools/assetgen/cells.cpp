// The seven number tiles: one hue each, a bevelled face and a large digit.
#include <array>
#include <cmath>
#include <string>

#include "assetgen/picture_set.h"
#include "assetgen/text.h"

namespace tarvel {

namespace {

constexpr uint32_t kTileEdge = 0xFF0A0A1E;

// Deep jewel tones, one hue each, dark enough for a white numeral and far
// enough from the panel's greens, and from one another under each kind of
// colour blindness, that no two tiles are confused at a glance.
constexpr std::array<uint32_t, 8> kBodies = {0,          0xFFC50F42, 0xFF852000, 0xFF9F6300,
                                             0xFF097F6C, 0xFF005978, 0xFF065CFF, 0xFF5800BC};
// A pale rim of the same hue inside the dark edge: the tile stands out from
// the dark green field as the dark edge does from the bright one.
constexpr std::array<uint32_t, 8> kRims = {0,          0xFFFFB8C8, 0xFFFFC8A8, 0xFFFFE098,
                                           0xFFA8F0DC, 0xFFA8E4F4, 0xFFB8CCFF, 0xFFE0C0FF};

// Outlined digit: the ring is the glyph stamped around its own position.
void DrawDigit(Canvas& canvas, char digit, float cx, float baseline, float outline,
               const Paint& ring, const Paint& fill) {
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
                 ring);
    }
  }
  DrawString(canvas, face, text, x, baseline, fill);
}

void DrawNumeral(Canvas& canvas, int value, float x, float y, float size, const Paint& ring,
                 const Paint& fill) {
  const float s = size / 20.0f;
  BoldFace().SetSize(16.5f * s);
  DrawDigit(canvas, static_cast<char>('0' + value), x + size / 2, y + size * 0.82f, s, ring, fill);
}

}  // namespace

void DrawCellTile(Canvas& canvas, int value, float x, float y, float size) {
  const float s = size / 20.0f;
  const uint32_t body = kBodies[value];
  FillShape(canvas, RoundBox(x, y, x + size, y + size, 3 * s), Solid(kTileEdge));
  FillShape(canvas, RoundBox(x + 1 * s, y + 1 * s, x + size - 1 * s, y + size - 1 * s, 2.5f * s),
            Solid(kRims[value]));
  // A gentle light-to-shade bevel that averages to the body colour.
  FillShape(canvas, RoundBox(x + 2 * s, y + 2 * s, x + size - 2 * s, y + size - 2 * s, 1.5f * s),
            VerticalGradient(Mix(body, 0xFFFFFFFF, 0.12f), Mix(body, 0xFF000000, 0.12f), y + 2 * s,
                             y + size - 2 * s));
  DrawNumeral(canvas, value, x, y, size, Solid(kTileEdge), Solid(0xFFFFFFFF));
}

void DrawPlainCellTile(Canvas& canvas, int value, int x, int y, int size) {
  const float left = static_cast<float>(x), top = static_cast<float>(y);
  const float right = left + static_cast<float>(size), bottom = top + static_cast<float>(size);
  // Too small for a rim all round, the tile keeps it along its top and left.
  const float shade = size >= 9 ? 2 : 1;
  FillShape(canvas, RoundBox(left, top, right, bottom, 0.5f), Solid(kTileEdge));
  FillShape(canvas, RoundBox(left + 1, top + 1, right - 1, bottom - 1, 0.5f), Solid(kRims[value]));
  FillShape(canvas, RoundBox(left + 2, top + 2, right - shade, bottom - shade, 0.5f),
            Solid(kBodies[value]));
}

std::vector<uint8_t> CellDigitCoverage(int value) {
  Canvas ink(20, 20), fill(20, 20);
  DrawNumeral(ink, value, 0, 0, 20, Solid(0xFFFFFFFF), Solid(0xFFFFFFFF));
  DrawNumeral(fill, value, 0, 0, 20, Solid(0), Solid(0xFFFFFFFF));
  std::vector<uint8_t> out(400, kDigitNone);
  for (size_t i = 0; i < out.size(); ++i) {
    if (fill.pixels[i] >> 24 == 0xFF) {
      out[i] = kDigitFill;
    } else if (ink.pixels[i] >> 24 != 0) {
      out[i] = kDigitEdge;
    }
  }
  return out;
}

void AddCellPictures(std::vector<PictureFile>& out) {
  Canvas sheet(140, 20);
  for (int value = 1; value <= 7; ++value)
    DrawCellTile(sheet, value, static_cast<float>((value - 1) * 20), 0, 20);
  out.push_back(MakePicture("sprites/cells_2.png", sheet, FlattenOver(sheet, kTileEdge)));
}

}  // namespace tarvel
