// Reads text off a screenshot: whether a line drawn in the game's small font
// stands at a place, its glyphs' ink exact (they are drawn masked).
#pragma once

#include <string>

#include "support/png_read.h"

namespace tarvel {

// The font comes from the generated game directory.
bool ShowsText(const Picture& shot, int x, int y, const std::string& text);

}  // namespace tarvel
