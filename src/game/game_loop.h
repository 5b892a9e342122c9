// The frame loop of one game: its timing, the controls of the falling piece,
// the pause, the three modes with their level-ups and deadlines.
#pragma once

#include <cstdint>

namespace tarvel {

enum class GameMode : int32_t { Arcade = 1, TimeTrial = 2, Challenge = 3 };

// Whole seconds of play (rounded ties to even), shown by the HUD and the
// results and compared by the timed modes.
extern int32_t ElapsedSeconds;
// The clock when the game began; level-ups and pauses leave it.
extern double GameStartTime;
// The clock at the start of the current frame; the bomb animation shares it,
// so the frame after a bomb sleeps only the minimum.
extern double FrameStart;
// Clock readings of the last sideways-move test and rotation; they carry over
// from one game to the next, so the first move of a game may wait.
extern double LastSideMove;
extern double LastRotate;

// Plays one game in the mode and returns after its results; never returns when
// the window is closed or Esc is pressed in the pause.
void RunGame(GameMode gameMode);

// One falling frame's controls and fall, without the pause, the drawing and the
// mode rule; exposed for tests of the single rules.
void MovePiece();

}  // namespace tarvel
