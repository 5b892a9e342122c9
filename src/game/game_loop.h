// The clock of a game.
#pragma once

namespace tarvel {

// Seconds of play shown by the HUD and compared by the timed modes.
extern double ElapsedSeconds;
// The clock when the game began; level-ups and pauses leave it.
extern double GameStartTime;
// The clock at the start of the current frame; the bomb animation shares it,
// so the frame after a bomb sleeps only the minimum.
extern double FrameStart;

}  // namespace tarvel
