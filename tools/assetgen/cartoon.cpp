/*
 * Builds the bomb pictures from filled shapes laid over one another, so the order of the calls
 * decides what hides what. The body goes down as cap, sphere and gloss. The fuse is traced as a
 * chain of short strokes along a curve, and the last point reached is handed on to the spark,
 * which therefore sits at the burning end whatever the length. Nothing is kept between calls: an
 * animation comes from passing another length, spark size or flicker.
 */
#include "assetgen/cartoon.h"

#include <cmath>
#include <vector>

namespace tarvel {

namespace {

constexpr float kPi = 3.14159265f;

// The fuse's centre line: up from the cap, then bending to the right.
void FusePoint(float x0, float y0, float reach, float t, float& x, float& y) {
  // At t = 1 the sine is back at zero and the end lies 0.55 reach right of and 0.65 reach above
  // the start; at t = 0.5 the sine adds its full 0.1 reach.
  x = x0 + reach * (0.55f * t * t + 0.1f * std::sin(t * kPi));
  y = y0 - reach * (0.9f * t - 0.25f * t * t);
}

}  // namespace

void DrawBombBody(Canvas& canvas, float cx, float cy, float r, uint32_t tint) {
  // The cap must come first: it ends at cy - 0.8r, below the sphere's top at cy - r, and the
  // sphere then covers its lower edge so the two look joined.
  FillShape(canvas, RoundBox(cx - r * 0.32f, cy - r * 1.12f, cx + r * 0.32f, cy - r * 0.8f, 3),
            VerticalGradient(0xFFB8C4DC, 0xFF505C78, cy - r * 1.12f, cy - r * 0.8f));
  FillShape(canvas, Circle(cx, cy, r),
            RadialGradient(Mix(0xFF4C5894, tint, 0.5f), Mix(0xFF0A0C1E, tint, 0.15f),
                           cx - r * 0.35f, cy - r * 0.4f, r * 1.5f));
  // Gloss: a soft white crescent on the upper left.
  FillShape(canvas,
            Subtract(Ellipse(cx - r * 0.5f, cy - r * 0.58f, r * 0.3f, r * 0.18f),
                     Ellipse(cx - r * 0.38f, cy - r * 0.46f, r * 0.3f, r * 0.18f)),
            Solid(0xC8FFFFFF));
}

void DrawSpark(Canvas& canvas, float x, float y, float r, int flicker) {
  // A spark of zero radius leaves the fuse with its glowing tip alone.
  if (r <= 0) return;
  std::vector<float> outer, inner;
  const int points = 9;
  for (int i = 0; i < 2 * points; ++i) {
    // Consecutive vertices are 20 degrees apart, so one step of flicker turns the star by 7
    // degrees.
    const float a = (static_cast<float>(i) + 0.35f * static_cast<float>(flicker)) * kPi / points;
    // Even vertices are tips, odd ones notches. One tip in three shrinks to 0.75r: with flicker 0
    // tips 0, 3 and 6, with flicker 1 tips 2, 5 and 8.
    const float radius = (i % 2 == 0) ? r * (1 - 0.25f * ((i / 2 + flicker) % 3 == 0)) : r * 0.45f;
    outer.push_back(x + radius * std::cos(a));
    outer.push_back(y + radius * std::sin(a));
    inner.push_back(x + radius * 0.55f * std::cos(a));
    inner.push_back(y + radius * 0.55f * std::sin(a));
  }
  FillShape(canvas, Polygon(outer), Solid(0xFFFF7A1A));
  FillShape(canvas, Polygon(inner), Solid(0xFFFFE050));
  FillShape(canvas, Circle(x, y, r * 0.2f), Solid(0xFFFFFFF0));
}

void DrawFuse(Canvas& canvas, float x0, float y0, float reach, float length, float spark,
              int flicker) {
  const int steps = 40;
  float px, py;
  FusePoint(x0, y0, reach, 0, px, py);
  for (int i = 1; i <= steps; ++i) {
    // The step count is fixed, so a shorter fuse gets shorter strokes and closer twist marks.
    const float t = length * static_cast<float>(i) / steps;
    float x, y;
    FusePoint(x0, y0, reach, t, x, y);
    FillShape(canvas, Segment(px, py, x, y, 4.5f), Solid(0xFFC8A070));
    // Twist marks along the rope.
    if (i % 5 == 0) FillShape(canvas, Circle(x, y, 1.2f), Solid(0xFF7A5A34));
    px = x, py = y;
  }
  // The burnt tip glows.
  FillShape(canvas, Circle(px, py, 2.6f), Solid(0xFFFF5020));
  DrawSpark(canvas, px, py, spark, flicker);
}

}  // namespace tarvel
