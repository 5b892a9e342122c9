// The animated backdrop of the high score table: 2048 translucent circles
// along an exponential spiral, pulsing and cycling their colours.
#pragma once

#include <array>
#include <cstdint>

namespace tarvel {

constexpr int kSpiralPoints = 2048;

struct SpiralPoint {
  int32_t SpiralArm;
  int32_t SpiralRadius;
  int32_t SpiralX;  // clamped to 0..640 by the first drawing
  int32_t SpiralY;  // clamped to 0..480 by the first drawing
};
// Rows 1 to 2048; row 0 is never used.
extern std::array<SpiralPoint, kSpiralPoints + 1> SpiralTable;
// The angle in degrees that every point, built or drawn, moves on; never reset.
extern int32_t SpiralPhase;
// The circles' size offset, bouncing between -1 and 16, and its direction.
extern int32_t SpiralPulse;
extern int32_t SpiralPulseStep;

void BuildSpiralTable();
// One frame, drawn over whatever the screen holds. A close request read here
// ends the program at once.
void DrawSpiralBackdrop();

}  // namespace tarvel
