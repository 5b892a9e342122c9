// Whether a screenshot already shows what the game would draw: the drawing,
// made again over a copy of the shot in the frame buffer, changes no pixel.
// It reads text in any of the game's fonts, the 8 x 8 text grid included.
#pragma once

#include <functional>

#include "support/png_read.h"

namespace tarvel {

// The game's pictures and fonts are loaded once, from the game directory the
// tests were built with. A drawing that would draw nothing is never shown.
bool ShotShowsDrawing(const Picture& shot, const std::function<void()>& draw);

}  // namespace tarvel
