// The random but legal choice of the next action for the screen that shows.
#pragma once

#include "gfx/screen.h"
#include "soak/actions.h"
#include "soak/recognise.h"
#include "soak/soak_random.h"

namespace tarvel {

struct Situation {
  ScreenId screen = ScreenId::Unknown;
  bool ending = false;    // the run's time is up: back to the main menu and its EXIT
  bool escSafe = false;   // play is running frame by frame and no pause can be under way
  bool longGame = false;  // the game has gone on long enough to be ended
  Point park{};           // where the pointer rests in play
};

Action ChooseAction(const Situation& now, SoakRandom& rng);

}  // namespace tarvel
