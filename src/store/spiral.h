// The table behind the high score table's backdrop: 2048 points along an
// exponential spiral, and the phase and pulse that animate them.
#pragma once

#include <array>
#include <cstdint>

namespace tarvel {

constexpr int kSpiralPoints = 2048;
// Slightly less than pi / 180, as the spiral has always used.
constexpr double kSpiralDegree = 0.0174532925;

struct SpiralPoint {
  int32_t SpiralArm;
  int32_t SpiralRadius;
  int32_t SpiralX;  // clamped to 0..640 by the first drawing
  int32_t SpiralY;  // clamped to 0..480 by the first drawing
};

struct SpiralState {
  // Rows 1 to 2048; row 0 is never used.
  std::array<SpiralPoint, kSpiralPoints + 1> SpiralTable{};
  // The angle in degrees that every point, built or drawn, moves on; never reset.
  int32_t SpiralPhase = 10;
  // The circles' size offset, bouncing between -1 and 16, and its direction.
  int32_t SpiralPulse = 0;
  int32_t SpiralPulseStep = 1;
};

void BuildSpiralTable(SpiralState& spiral);
// The step every point takes: ten degrees on, back to 1 past 1024.
void AdvanceSpiralPhase(SpiralState& spiral);

}  // namespace tarvel
