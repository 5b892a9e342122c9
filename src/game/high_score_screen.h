// The high score table over the spiral backdrop, and the prompt that takes a
// new entry's name.
#pragma once

#include <cstdint>

#include "game/game.h"

namespace tarvel {

// newScore 0 (or less) only shows the table. Returns when Esc is pressed.
// The game gives the new entry's time; its recording, if any, ends here.
void RunHighScoreScreen(Game& game, int32_t newScore);

}  // namespace tarvel
