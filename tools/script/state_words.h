// A game's fields as the words of the runner's state and landing lines:
// " name=value" for each, in the order of the one field list.
#pragma once

#include <string>

#include "game/game.h"

namespace tarvel {

// Every field.
std::string StateWords(const Game& game);
// The fields that have a place on a landing line, in the order of their places.
std::string DigestWords(const Game& game);

}  // namespace tarvel
