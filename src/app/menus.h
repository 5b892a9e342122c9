// The main menu, the hub between games, and the game mode menu it opens.
#pragma once

#include <array>
#include <cstdint>

#include "app/menu_rows.h"
#include "game/game.h"
#include "gfx/screen.h"

namespace tarvel {

// What the menus share, kept by the main menu for as long as it runs.
struct MenuState {
  // One record for both menus: the mode menu starts from the click that opened it.
  MouseReport MenuMouse;
  // Alphas of the menu rows from 1, shared by the menus and the options screen;
  // they carry over from one screen to the next.
  std::array<int32_t, kMostMenuRows + 1> MenuItemAlpha{};
};

// The row (1 to `rows`) that a pointer at y hovers, or 0 (see MenuRowY).
int HoveredRow(int32_t y, int rows, int height);
// Polls the mouse into the record until its left button is let go.
void WaitForButtonRelease(MouseReport& mouse);

// Returns only when Esc ends the menu, after ReleaseAll.
void RunMainMenu(Game& game);
// Returns on "BACK" or Esc; each mode item plays a game.
void RunModeMenu(Game& game, MenuState& menu);

}  // namespace tarvel
