// The high score table over the spiral backdrop, and the prompt that takes a
// new entry's name.
#pragma once

#include <cstdint>

namespace tarvel {

// newScore 0 (or less) only shows the table. Returns when Esc is pressed.
void RunHighScoreScreen(int32_t newScore);

}  // namespace tarvel
