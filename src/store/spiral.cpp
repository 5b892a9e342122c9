/*
 * Fills the spiral table, stepping the shared phase before each point, so a second build starts
 * from wherever the last step left the angle.
 */
#include "store/spiral.h"

#include <cmath>

#include "core/rounding.h"

namespace tarvel {

std::array<SpiralPoint, kSpiralPoints + 1> SpiralTable{};
int32_t SpiralPhase = 10;
int32_t SpiralPulse = 0;
int32_t SpiralPulseStep = 1;

void AdvanceSpiralPhase() {
  SpiralPhase = SpiralPhase > 1024 ? 1 : SpiralPhase + 10;
}

void BuildSpiralTable() {
  constexpr double K = kSpiralDegree;
  for (int i = 1; i <= kSpiralPoints; ++i) {
    AdvanceSpiralPhase();
    SpiralPoint& p = SpiralTable[i];
    // Rounding gives 0 for rows 1 to 14 and 1 from row 15, so the radius stays 1 at first and then
    // grows exponentially.
    p.SpiralArm = RoundEven(std::sqrt(std::atan(i * K)));
    p.SpiralRadius = RoundEven(std::exp(i * p.SpiralArm * K));
    p.SpiralX =
        RoundEven(p.SpiralRadius * std::sin(SpiralPhase * K) + std::cos(p.SpiralArm * K) * 320);
    p.SpiralY = RoundEven(p.SpiralRadius * std::cos(SpiralPhase * K) +
                          std::sin(p.SpiralArm * K) * 240 + 240);
  }
}

}  // namespace tarvel
