// Reads the field off a screenshot of play: the landed cells on their grid
// and the falling piece wherever it is, by matching the tiles of the game's
// own cell picture pixel for pixel (they are drawn opaque).
#pragma once

#include <array>
#include <optional>

#include "game/board.h"
#include "support/png_read.h"

namespace tarvel {

struct FallingView {
  int column = 0;
  int top = 0;                 // screen y of its top tile
  std::array<int, 3> cells{};  // top to bottom
};

struct FieldView {
  BoardGrid cells{};                 // the landed cells as the game's field holds them; 0 is empty
  std::optional<FallingView> piece;  // none while it stands on the grid or is hidden
};

class TileReader {
 public:
  // cells_2.png: the seven 20 x 20 tiles side by side.
  explicit TileReader(const Picture& sheet) : sheet_(sheet) {}
  FieldView Read(const Picture& shot) const;

 private:
  int TileAt(const Picture& shot, int x, int y) const;
  Picture sheet_;
};

}  // namespace tarvel
