// One frame of play: the scrolling background, the panel, the field, the
// falling piece, the HUD and the mascot with its remarks.
#pragma once

#include <cstdint>

#include "game/game.h"

namespace tarvel {

// Draws and presents one frame with the pointer at (x, y). The scroll and the
// mascot go on from where the last game left them.
void DrawGameFrame(Game& game, int32_t x, int32_t y);
// The mascot alone; part of DrawGameFrame, exposed for tests.
void DrawMascot(Game& game);

}  // namespace tarvel
