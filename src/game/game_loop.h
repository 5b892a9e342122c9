// The frame loop of one game: its timing, the controls of the falling piece,
// the pause, and the modes' rules with their level-ups and deadlines.
#pragma once

#include <cstdint>

#include "game/game.h"
#include "game/modes.h"

namespace tarvel {

// Plays one game in the mode and returns after its results; never returns when
// the window is closed or Esc is pressed in the pause.
void RunGame(Game& game, GameMode gameMode);

// One falling frame's controls and fall, without the pause, the drawing and the
// mode rule; exposed for tests of the single rules.
void MovePiece(Game& game);

// What is left of a game frame's budget since frameStart, in whole milliseconds;
// the bomb animation paces its frames by it too.
int32_t FrameRestMs(double frameStart);

}  // namespace tarvel
