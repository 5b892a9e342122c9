// Where the driver takes a falling piece: a column and an order of its cells,
// judged on a copy of the field, so that play is random but not hopeless.
#pragma once

#include <array>
#include <cstdint>

#include "soak/soak_random.h"

namespace tarvel {

struct Placement {
  int column = 4;
  std::array<int32_t, 3> cells{};  // top to bottom, one of the piece's rotations
};

// The empty cells above a column's stack.
int Room(int column);
// Mostly the best placement from the current column that the piece can reach,
// sometimes any column as it is.
Placement ChoosePlacement(SoakRandom& rng);

}  // namespace tarvel
