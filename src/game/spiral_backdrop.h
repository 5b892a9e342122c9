// The animated backdrop of the high score table: the spiral's 2048 points
// drawn as translucent circles, pulsing and cycling their colours.
#pragma once

namespace tarvel {

// One frame, drawn over whatever the screen holds. A close request read here
// ends the program at once, without releasing anything.
void DrawSpiralBackdrop();

}  // namespace tarvel
