#include "store/spiral.h"

#include <cmath>

#include "core/rounding.h"
#include "gfx/screen.h"

namespace tarvel {

std::array<SpiralPoint, kSpiralPoints + 1> SpiralTable{};
int32_t SpiralPhase = 10;
int32_t SpiralPulse = 0;
int32_t SpiralPulseStep = 1;

namespace {

// Slightly less than pi / 180, as the spiral has always used.
constexpr double K = 0.0174532925;

void PhaseStep() {
  SpiralPhase = SpiralPhase > 1024 ? 1 : SpiralPhase + 10;
}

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
    for (int j = 1; j <= kSpiralPoints; ++j) t[j] = 2.0L * cosl(static_cast<long double>(j * K));
    return t;
  }();
  return table;
}

float CircleRadius(int j) { return static_cast<float>(SpiralPulse + TwiceCosines()[j]); }

}  // namespace

void BuildSpiralTable() {
  for (int i = 1; i <= kSpiralPoints; ++i) {
    PhaseStep();
    SpiralPoint& p = SpiralTable[i];
    p.SpiralArm = RoundEven(std::sqrt(std::atan(i * K)));
    p.SpiralRadius = RoundEven(std::exp(i * p.SpiralArm * K));
    p.SpiralX =
        RoundEven(p.SpiralRadius * std::sin(SpiralPhase * K) + std::cos(p.SpiralArm * K) * 320);
    p.SpiralY = RoundEven(p.SpiralRadius * std::cos(SpiralPhase * K) +
                          std::sin(p.SpiralArm * K) * 240 + 240);
  }
}

void DrawSpiralBackdrop() {
  SpiralPulse += SpiralPulseStep;
  if (SpiralPulse > 15) SpiralPulseStep = -SpiralPulseStep;
  if (SpiralPulse < 0) SpiralPulseStep = -SpiralPulseStep;
  for (int j = 1; j <= kSpiralPoints; ++j) {
    PhaseStep();
    SpiralPoint& p = SpiralTable[j];
    Clamp(p);
    Pixel colour = PhaseColour(SpiralPhase);
    float r = CircleRadius(j);
    if (r > 0) FillCircle(p.SpiralX, p.SpiralY, r, colour);
    FillBoxFromPen(p.SpiralX, p.SpiralY, colour);
  }
  if (ReadKey() == WindowCloseKey) EndProgram(0);
}

}  // namespace tarvel
