// Where the play test drops a piece: the column and rotation that make a
// streak now if any does, else the one that sets most equal numbers side by
// side, low in the field. Only to score quickly, not to play well.
#pragma once

#include "real_play/field_view.h"

namespace tarvel {

struct Placement {
  int column = 0;
  int turns = 0;  // presses of Up: each moves every number one place up
};

Placement ChoosePlacement(const FieldCells& cells, const std::array<int, 3>& piece);
// The piece after `turns` presses of Up with the default rotation.
std::array<int, 3> Turned(const std::array<int, 3>& piece, int turns);

}  // namespace tarvel
