// Full-screen and menu pictures: the scrolling night, the headlines, the
// pointer, and the maker's logo.
#include <algorithm>
#include <cmath>

#include "assetgen/headline.h"
#include "assetgen/picture_set.h"
#include "assetgen/text.h"

namespace tarvel {

namespace {

// The game scrolls the background with a period of 620 columns.
constexpr int kPeriod = 620;

// The box only bounds the shape; its margins outweigh any truncation of the corners.
void FillWrapped(Canvas& canvas, float x0, float x1,
                 const std::function<Shape(float offset)>& shapeAt, const Paint& paint, float y0,
                 float y1) {
  for (float offset : {-static_cast<float>(kPeriod), 0.0f, static_cast<float>(kPeriod)}) {
    FillShape(canvas, shapeAt(offset), paint, static_cast<int>(x0 + offset) - 2,
              static_cast<int>(y0) - 2, static_cast<int>(x1 + offset) + 3,
              static_cast<int>(y1) + 3);
  }
}

void DrawSky(Canvas& sky) {
  FillShape(sky, RoundBox(-10, -10, kPeriod + 10, 490, 0), [](float, float y) {
    if (y < 300) return Mix(0xFF040720, 0xFF101A4E, y / 300);
    return Mix(0xFF2A1458, 0xFF120C30, (y - 300) / 180);
  });
  for (int i = 0; i < 170; ++i) {
    const float x = Hash01(i, 1, 7) * kPeriod, y = Hash01(i, 2, 7) * 300;
    const float r = 0.5f + Hash01(i, 3, 7) * (i % 17 == 0 ? 1.4f : 0.6f);
    const uint32_t c = Mix(0xFF4060A0, 0xFFE8F0FF, Hash01(i, 4, 7) * (1 - y / 420));
    FillWrapped(
        sky, x - r, x + r, [=](float o) { return Circle(x + o, y, r); }, Solid(c), y - r, y + r);
  }
  // A thin crescent moon, far from the wrap seam.
  FillShape(sky, Subtract(Circle(470, 70, 24), Circle(480, 63, 22)), Solid(0xFFD8E4FF));
  // Neon glow along the horizon behind the towers, its alpha truncated to a whole level.
  FillShape(sky, RoundBox(-10, 240, kPeriod + 10, 340, 0), [](float, float y) {
    return WithAlpha(0xFFFF3CC8, static_cast<int>(100 * std::max(0.0f, 1 - (330 - y) / 90)));
  });
}

// One row of towers whose widths add up to exactly one period.
void DrawTowers(Canvas& sky, uint32_t seed, float baseHeight, float spread, uint32_t body,
                uint32_t lit) {
  float x = 0;
  for (int i = 0; x < kPeriod; ++i) {
    float w = 28 + Hash01(i, 1, seed) * 46;
    if (kPeriod - (x + w) < 28) w = kPeriod - x;
    const float top = 480 - baseHeight - Hash01(i, 2, seed) * spread;
    const float x0 = x, x1 = x + w;
    FillWrapped(
        sky, x0, x1, [=](float o) { return RoundBox(x0 + o, top, x1 + o, 490, 1); }, Solid(body),
        top, 480);
    // The windows' places are these float steps from a fractional top.
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter)
    for (float wy = top + 6; wy < 470; wy += 9) {
      for (float wx = x0 + 5; wx + 4 < x1 - 3; wx += 8) {
        // Truncated: any whole number tells one window from the next.
        const float h = Hash01(static_cast<uint32_t>(wx), static_cast<uint32_t>(wy), seed);
        if (h > 0.28f) continue;
        const uint32_t c = Mix(body, lit, 0.35f + h * 2);
        FillWrapped(
            sky, wx, wx + 4, [=](float o) { return RoundBox(wx + o, wy, wx + 4 + o, wy + 5, 0); },
            Solid(c), wy, wy + 5);
      }
    }
    x += w;
  }
}

PictureFile MakeBackground() {
  Canvas sky(kPeriod, 480);
  DrawSky(sky);
  DrawTowers(sky, 11, 150, 90, 0xFF161C4C, 0xFF5A6CB0);
  DrawTowers(sky, 23, 70, 70, 0xFF0A0D2C, 0xFFB09A50);
  // Column 620 onwards repeats column 0, so the two copies meet without a seam.
  Canvas bg(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x)
      bg.At(x, y) = sky.At(x % kPeriod, y);
  }
  return MakePicture("sprites/bg.png", bg, FlattenOver(bg, 0xFF040720));
}

// The em size is the largest up to `em` at which the word keeps clear of the sides.
PictureFile MakeHeadline(const char* path, const char* text, int w, int h, float em,
                         float baseline) {
  Canvas canvas(w, h);
  FontFace& face = BoldFace();
  face.SetSize(100);
  em = std::min(em, static_cast<float>(100 * (w - 36)) / face.Measure(text));
  DrawHeadline(canvas, text, em, static_cast<float>(w) / 2.0f, baseline);
  return MakePicture(path, canvas, Flatten(canvas, 1, 0xFF05041A));
}

PictureFile MakeTitle() {
  Canvas canvas(580, 185);
  DrawHeadline(canvas, "Tarvel!", 136, 290, 124);
  // The seven tiles underline the name.
  for (int v = 1; v <= 7; ++v)
    DrawCellTile(canvas, v, 290 - 3.5f * 30 + static_cast<float>((v - 1) * 30) + 2, 148, 26);
  return MakePicture("sprites/title.png", canvas, Flatten(canvas, 1, 0xFF05041A));
}

// Two stacked words fill the space between (100, 100) and the result lines.
PictureFile MakeGameOver() {
  Canvas canvas(440, 176);
  DrawHeadline(canvas, "GAME", 80, 220, 76);
  DrawHeadline(canvas, "OVER", 80, 220, 156);
  return MakePicture("sprites/game_over_Screen3.png", canvas, Flatten(canvas, 1, 0xFF05041A));
}

PictureFile MakePointer() {
  Canvas canvas(20, 28);
  const Shape arrow = Polygon({1, 1, 1, 21, 6, 16.5f, 10, 25, 13.5f, 23.5f, 9.5f, 15, 16, 15});
  FillShape(canvas, arrow, VerticalGradient(0xFFFFFFFF, 0xFF5CE6FF, 1, 24));
  // The hot spot is the top-left pixel itself.
  BlendPixel(canvas, 0, 0, 0xFF0B0A24, 1);
  return MakePicture("sprites/mouseptr2.png", canvas, Flatten(canvas, 1, 0xFF0B0A24));
}

}  // namespace

void AddScreenPictures(std::vector<PictureFile>& out) {
  out.push_back(MakeBackground());
  out.push_back(MakeTitle());
  out.push_back(MakeHeadline("sprites/options.png", "OPTIONS", 540, 180, 104, 120));
  out.push_back(MakeGameOver());
  out.push_back(MakePointer());
  out.push_back(MakeMakerLogo());
}

}  // namespace tarvel
