// One frame of play: the scrolling background, the panel, the field, the
// falling piece, the HUD and the mascot with its remarks.
#pragma once

#include <cstdint>

namespace tarvel {

// These carry over from one game to the next: a new game continues the
// scroll and the mascot where the last one left them.
extern int32_t ScrollX;    // the background's offset, 0 to 620
extern int32_t BoomFrame;  // the mascot's picture, 1 to 3 in use
extern int32_t BoomTick;   // the mascot's tick counter, 1 to 21
extern int32_t RantIdx;    // the remark shown next, 1 to RantCount

// Draws and presents one frame with the pointer at (x, y).
void DrawGameFrame(int32_t x, int32_t y);
// The mascot alone; part of DrawGameFrame, exposed for tests.
void DrawMascot();

}  // namespace tarvel
