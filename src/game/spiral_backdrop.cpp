#include "game/spiral_backdrop.h"

#include <cmath>

#include "gfx/screen.h"
#include "store/spiral.h"

namespace tarvel {

SpiralState Spiral;

namespace {

void Clamp(SpiralPoint& p) {
  if (p.SpiralX > 640) p.SpiralX = 640;
  if (p.SpiralY > 480) p.SpiralY = 480;
  if (p.SpiralX < 0) p.SpiralX = 0;
  if (p.SpiralY < 0) p.SpiralY = 0;
}

Pixel PhaseColour(int32_t phase) {
  uint32_t v = 20u * static_cast<uint32_t>(phase);
  return (v << 16) | (v << 8) | 0x19000000u;
}

// 2 cos(j K) in extended precision, worked out once: the radius becomes single
// precision only after the offset is added, so point 180 at offset 2 keeps its
// tiny positive radius.
const std::array<long double, kSpiralPoints + 1>& TwiceCosines() {
  static const auto table = [] {
    std::array<long double, kSpiralPoints + 1> t{};
    for (int j = 1; j <= kSpiralPoints; ++j)
      t[j] = 2.0L * cosl(static_cast<long double>(j * kSpiralDegree));
    return t;
  }();
  return table;
}

float CircleRadius(int32_t pulse, int j) {
  return static_cast<float>(pulse + TwiceCosines()[j]);
}

}  // namespace

void DrawSpiralBackdrop(SpiralState& spiral) {
  int32_t& pulse = spiral.SpiralPulse;
  pulse += spiral.SpiralPulseStep;
  if (pulse > 15 || pulse < 0) spiral.SpiralPulseStep = -spiral.SpiralPulseStep;
  for (int j = 1; j <= kSpiralPoints; ++j) {
    AdvanceSpiralPhase(spiral);
    // cppcheck-suppress containerOutOfBounds ; the table has kSpiralPoints + 1 rows
    SpiralPoint& p = spiral.SpiralTable[j];
    Clamp(p);
    Pixel colour = PhaseColour(spiral.SpiralPhase);
    float r = CircleRadius(pulse, j);
    if (r > 0) FillCircle(p.SpiralX, p.SpiralY, r, colour);
    FillBoxFromPen(p.SpiralX, p.SpiralY, colour);
  }
}

}  // namespace tarvel
