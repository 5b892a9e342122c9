// The burst of a streak: a white flash swells into a fireball, cools through
// orange and red, and leaves smoke that thins away (frame 15 is never shown).
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/picture_set.h"

namespace tarvel {

namespace {

constexpr int kFrames = 15;
constexpr int kSize = 170;
constexpr float kCentre = kSize / 2.0f;
constexpr uint32_t kSoot = 0xFF120E14;

uint32_t FireColour(float heat) {
  if (heat > 0.8f) return Mix(0xFFFFE060, 0xFFFFFFE8, (heat - 0.8f) / 0.2f);
  if (heat > 0.55f) return Mix(0xFFFF8A1A, 0xFFFFE060, (heat - 0.55f) / 0.25f);
  if (heat > 0.3f) return Mix(0xFFC8280C, 0xFFFF8A1A, (heat - 0.3f) / 0.25f);
  return Mix(0xFF4A2A28, 0xFFC8280C, heat / 0.3f);
}

// One frame's pixel: smoke behind, fire in front, both with ragged edges.
void ShadePixel(Canvas& c, int x, int y, float t) {
  const float px = PixelCentre(x), py = PixelCentre(y);
  const float rise = t * 30;  // the cloud drifts upwards as it cools
  const float r = std::hypot(px - kCentre, py - kCentre + rise * 0.6f);
  const float n = FractalNoise(px, py + rise, 22, 3, 5);
  const float fireRadius = 16 + 52 * (1 - std::pow(1 - std::min(t * 2.2f, 1.0f), 2.0f));
  const float smokeRadius = std::min(66.0f, fireRadius * 1.08f + 12 * t);
  const float cool = std::max(0.0f, 1.15f - 1.5f * t);
  // Smoke: puffs that gather round the fire and thin from the rim inwards.
  const float smokeEdge = smokeRadius * (0.78f + 0.35f * n) - r;
  const float thinning = std::max(0.0f, (t - 0.55f) / 0.6f);
  const float puff = FractalNoise(px, py + rise * 2, 16, 3, 9);
  const float rim = r / smokeRadius;
  if (t > 0.08f && smokeEdge > 0 && puff > 0.9f * thinning + 0.35f * rim * thinning) {
    const float shade =
        std::clamp(0.1f + 1.1f * (puff - 0.25f) - 0.3f * (py - kCentre) / kCentre, 0.f, 1.f);
    uint32_t smoke = Mix(0xFF2A2430, 0xFF9A92A0, shade);
    smoke = Mix(smoke, 0xFFB0502A, cool * std::max(0.0f, 1 - rim) * 0.8f);
    BlendPixel(c, x, y, smoke, std::min(1.0f, smokeEdge / 4));
  }
  // Fire: hottest in the middle, cooling over time.
  const float fireEdge = fireRadius * (0.62f + 0.55f * n) * (1 - 0.45f * t) - r;
  if (fireEdge > 0 && cool > 0) {
    const float heat =
        std::clamp(cool * (0.35f + fireEdge / fireRadius * 1.4f + 0.3f * n), 0.f, 1.f);
    if (heat > 0.12f) BlendPixel(c, x, y, FireColour(heat), std::min(1.0f, fireEdge / 3));
  }
}

void DrawEmbers(Canvas& c, float t) {
  if (t < 0.2f) return;
  for (int i = 0; i < 12; ++i) {
    const float angle = Hash01(i, 1, 3) * 6.2831853f;
    const float speed = 40 + Hash01(i, 2, 3) * 45;
    const float d = speed * std::sqrt(t - 0.1f) + 30;
    const float x = kCentre + std::cos(angle) * d, y = kCentre + std::sin(angle) * d + 30 * t * t;
    const float size = (1.0f - t) * (1.6f + Hash01(i, 3, 3) * 1.6f);
    if (size < 0.6f) continue;
    FillShape(c, Circle(x, y, size + 0.8f), Solid(0xFFFF5A10));
    FillShape(c, Circle(x, y, size * 0.6f), Solid(0xFFFFF0A0));
  }
}

// The first frames flash: a white star with short rays.
void DrawFlash(Canvas& c, float t) {
  if (t > 0.15f) return;
  const float r = 30 + 120 * t;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.7853982f + 0.2f;
    FillShape(
        c,
        Segment(kCentre, kCentre, kCentre + std::cos(a) * r, kCentre + std::sin(a) * r, 5 - 20 * t),
        Solid(0xFFFFF6C8));
  }
}

Canvas DrawExplosion(int frame) {
  Canvas c(kSize, kSize);
  const float t = static_cast<float>(frame - 1) / (kFrames - 1);
  DrawFlash(c, t);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x)
      ShadePixel(c, x, y, t);
  }
  DrawEmbers(c, t);
  return c;
}

}  // namespace

void AddExplosionPictures(std::vector<PictureFile>& out) {
  for (int frame = 1; frame <= kFrames; ++frame) {
    const Canvas canvas = DrawExplosion(frame);
    out.push_back(MakePicture("sprites/explode/screen" + std::to_string(frame) + ".png", canvas,
                              Flatten(canvas, 0, kSoot)));
  }
}

}  // namespace tarvel
