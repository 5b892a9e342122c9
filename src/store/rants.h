// The mascot's remarks, read once at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvel {

constexpr int32_t kMaxRants = 100;

struct Remarks {
  int32_t RantCount = 0;
  // Slots 1 to RantCount hold the remarks in file order; slot 0 is never used.
  std::array<std::string, kMaxRants + 1> RantList;
  bool operator==(const Remarks&) const = default;
};

// Reads data/rants.txt item by item; reading stops once the list is full.
Remarks LoadRants();

}  // namespace tarvel
