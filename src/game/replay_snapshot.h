// A game's state as it stands when the game begins, as bytes a replay file
// keeps: every field of Game, in the order of its one list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"

namespace tarvel {

std::vector<uint8_t> TakeSnapshot(const Game& game);
// Puts the state back only when all of it reads as state the game can hold;
// game is left as it was otherwise.
bool RestoreSnapshot(Game& game, const std::vector<uint8_t>& snapshot, std::string& why);

}  // namespace tarvel
