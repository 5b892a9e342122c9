/*
 * Computes the spiral's points in row order, each at the next step of the shared phase.
 */
#include "store/spiral.h"

#include <cmath>

#include "core/rounding.h"

namespace tarvel {

void AdvanceSpiralPhase(SpiralState& spiral) {
  // The test comes before the step, so a phase starting at 10 reaches 1030 before it returns to 1.
  spiral.SpiralPhase = spiral.SpiralPhase > 1024 ? 1 : spiral.SpiralPhase + 10;
}

void BuildSpiralTable(SpiralState& spiral) {
  constexpr double K = kSpiralDegree;
  for (int i = 1; i <= kSpiralPoints; ++i) {
    AdvanceSpiralPhase(spiral);
    SpiralPoint& p = spiral.SpiralTable[i];
    const int32_t phase = spiral.SpiralPhase;
    // Rounds to 0 for rows 1 to 14, which gives radius 1, and to 1 from row 15 on.
    p.SpiralArm = RoundEven(std::sqrt(std::atan(i * K)));
    p.SpiralRadius = RoundEven(std::exp(i * p.SpiralArm * K));
    p.SpiralX = RoundEven(p.SpiralRadius * std::sin(phase * K) + std::cos(p.SpiralArm * K) * 320);
    p.SpiralY =
        RoundEven(p.SpiralRadius * std::cos(phase * K) + std::sin(p.SpiralArm * K) * 240 + 240);
  }
}

}  // namespace tarvel
