// The mascot's remarks, read once at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvel {

constexpr int32_t kMaxRants = 100;

// Slots 1 to RantCount hold the remarks in file order; slot 0 is never used.
extern std::array<std::string, kMaxRants + 1> RantList;
extern int32_t RantCount;

// Reads data/rants.txt item by item; reading stops once the list is full.
void LoadRants();

}  // namespace tarvel
