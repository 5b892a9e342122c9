// Game pads through SDL's game-controller layer, folded into platform/pad.
#pragma once

#include <SDL.h>

namespace tarvel {

// Takes a pad event (added, removed, button, axis); false for any other event.
// Pads present at start arrive as added events too.
bool OnPadEvent(const SDL_Event& event);
void ClosePads();

}  // namespace tarvel
