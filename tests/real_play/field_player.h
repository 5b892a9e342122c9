// Plays the falling pieces in the real window by sight: each new piece read
// off a look at the window, steered with real key presses to where it makes
// a line of equal numbers soonest, and dropped.
#pragma once

#include <optional>

#include "game/board.h"
#include "real_play/field_view.h"
#include "real_play/x_session.h"

namespace tarvel {

class FieldPlayer {
 public:
  FieldPlayer(XSession& x, const Picture& cells) : x_(x), reader_(cells) {}
  // Steers the piece the shot shows if it is new (the landed cells changed
  // since the last one) and still high in the field; false if there is none.
  bool SteerNewPiece(const Picture& shot);
  int pieces() const { return pieces_; }

 private:
  XSession& x_;
  TileReader reader_;
  std::optional<BoardGrid> steeredOn_;
  int pieces_ = 0;
};

}  // namespace tarvel
