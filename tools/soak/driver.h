// The closed-loop driver of a soak run: the scripted platform's hook, which
// sees the screen the program shows and plays a random legal action on it.
#pragma once

#include <cstdint>

#include "game/game.h"

namespace tarvel {

struct SoakOptions {
  uint64_t seed = 0;
  double virtualMinutes = 120;
};

// Sets the virtual clock (its start follows the seed, and so do the game's
// pieces), the starting input and the driver; call before start-up.
void PrepareSoak(const SoakOptions& options);
// The game the run plays on, handed to start-up; the driver and its policy read it.
Game& SoakGame();

}  // namespace tarvel
