// The two explosions a landing step's finds set off: a bomb after each run (and the
// five-bomb form of the message screens), a burst after each streak.
#pragma once

#include "game/board.h"
#include "game/game.h"

namespace tarvel {

// The offset that selects the five bombs of the message screens.
constexpr double kFiveBombs = 99;

// Blocks until the 14 bomb frames, the bang, the yellow flash and its wait are
// over. Each frame restarts the game's FrameStart.
void PlayBombAnimation(Game& game, double offset, int column, int row);
// x and y are 20 x the column and row of the streak's last cell.
void PlayBurstAnimation(int x, int y);
// Each find's explosion in turn, as a landing step found them: a bomb for a
// run, a burst for a streak.
void PlayExplosions(Game& game, const Finds& finds);

}  // namespace tarvel
