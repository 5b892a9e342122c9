// The frame drawn into the window's surface where the letterbox puts it:
// copied at scale 1, each pixel a crisp square at a whole scale, and
// stretched smoothly between whole scales.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/letterbox.h"

namespace tarvel {

// Draws the frame's rectangle (in frame pixels) and returns the window
// rectangle it changed; smooth, that takes in the blend's neighbours.
SDL_Rect DrawFrameRect(const uint32_t* frame, const SDL_Rect& rect, const Letterbox& box,
                       SDL_Surface* surface);
// The bars black and the whole frame drawn, as after a resize.
void DrawWholeWindow(const uint32_t* frame, const Letterbox& box, SDL_Surface* surface);

}  // namespace tarvel
