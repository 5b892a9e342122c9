// The clock of a game.
#pragma once

#include <cstdint>

namespace tarvel {

// Whole seconds of play (rounded ties to even), shown by the HUD and the
// results and compared by the timed modes.
extern int32_t ElapsedSeconds;
// The clock when the game began; level-ups and pauses leave it.
extern double GameStartTime;
// The clock at the start of the current frame; the bomb animation shares it,
// so the frame after a bomb sleeps only the minimum.
extern double FrameStart;

}  // namespace tarvel
