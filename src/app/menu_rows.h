// The menus' rows as tables, and the one geometry every menu screen shares:
// the main menu, the mode menu and the options screen, and the tools that
// look for them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/modes.h"
#include "game/modes.h"
#include "store/settings.h"

namespace tarvel {

struct MenuRow {
  const char* text;
  int32_t x;  // where the text starts
};

// Row k, counted from 1: its text stands at y = MenuRowY(k), its highlight
// bar two pixels lower, and a pointer hovers it while
// MenuRowY(k) < y < MenuRowY(k) + height: the menus' rows are 39 high, the
// options screen's 40.
constexpr int32_t MenuRowY(int k) {
  return 170 + 40 * k;
}
constexpr int32_t MenuBarY(int k) {
  return MenuRowY(k) + 2;
}
constexpr int32_t kMenuRowHeight = 39;
constexpr int32_t kOptionsRowHeight = 40;

inline constexpr std::array<MenuRow, 4> kMainMenuRows = {
    {{"NEW GAME", 160}, {"OPTIONS", 208}, {"HELP", 256}, {"EXIT", 256}}};
inline constexpr MenuRow kBackRow{"BACK", 256};

// The modes in their order, then BACK.
constexpr int kModeMenuRowCount = kModeCount + 1;
constexpr std::array<MenuRow, kModeMenuRowCount> ModeMenuRows() {
  std::array<MenuRow, kModeMenuRowCount> rows{};
  for (int k = 0; k < kModeCount; ++k)
    rows[k] = {kModeNames[k + 1], kModes[k].menuX};
  rows[kModeCount] = kBackRow;
  return rows;
}
inline constexpr std::array<MenuRow, kModeMenuRowCount> kModeMenuRows = ModeMenuRows();

// The settings in their order, then BACK.
constexpr int kOptionsRowCount = kSettingCount + 1;

// The most rows any menu screen has: the rows' alphas are kept for them all.
constexpr int kMostMenuRows =
    std::max({static_cast<int>(kMainMenuRows.size()), kModeMenuRowCount, kOptionsRowCount});

}  // namespace tarvel
