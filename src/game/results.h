// The screen that closes every game: its score, time and explosions, then the
// high score table.
#pragma once

#include "game/game.h"

namespace tarvel {

// Returns after the high score screen, with the game marked over; never
// returns when the window is closed.
void ShowResults(Game& game);

}  // namespace tarvel
