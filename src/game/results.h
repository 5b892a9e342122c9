// The screen that closes every game: its score, time and explosions, then the
// high score table.
#pragma once

namespace tarvel {

// Returns after the high score screen, with the game marked over; never
// returns when the window is closed.
void ShowResults();

}  // namespace tarvel
