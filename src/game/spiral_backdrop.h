// The animated backdrop of the high score table: the spiral's 2048 points
// drawn as translucent circles, pulsing and cycling their colours.
#pragma once

#include "store/spiral.h"

namespace tarvel {

// Program-wide: built once at start-up, and its phase and pulse go on from
// one visit of the table to the next, whichever screen opened it.
extern SpiralState Spiral;

// One frame, drawn over whatever the screen holds.
void DrawSpiralBackdrop(SpiralState& spiral);

}  // namespace tarvel
