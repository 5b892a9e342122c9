// SDL's keys in the numbering the game uses for them: PC set-1 scancodes.
#pragma once

#include <SDL.h>

namespace tarvel {

// The set-1 scancode of a key, or -1 for a key the game has no number for.
int SetOneScancode(SDL_Scancode key);

}  // namespace tarvel
