// The options screen: the five settings, changed with the mouse and saved.
#pragma once

#include <cstdint>
#include <string>

#include "app/menus.h"
#include "game/game.h"

namespace tarvel {

// "ON" for -1, "OFF" for 0, nothing for any other value.
std::string OnOffText(int32_t value);
// 0 for -1, -1 for 0, and 0 for any other value.
int32_t ToggleSetting(int32_t value);
// Reads the settings file into the game's settings on entry and writes them on
// leaving, by "BACK" or Esc. The rows' alphas are the menus'.
void RunOptionsScreen(Game& game, MenuState& menu);

}  // namespace tarvel
