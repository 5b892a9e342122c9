// The game's modes as files and tools know them: a number from 1 and a name.
// Everything else about a mode is in game/modes.h.
#pragma once

#include <array>
#include <cstdint>

namespace tarvel {

constexpr int32_t kModeCount = 3;
// Indexed by the mode's number; slot 0 is no mode.
inline constexpr std::array<const char*, kModeCount + 1> kModeNames = {"", "ARCADE", "TIMETRIAL",
                                                                       "CHALLENGE"};

constexpr bool IsMode(int32_t mode) {
  return mode >= 1 && mode <= kModeCount;
}

}  // namespace tarvel
