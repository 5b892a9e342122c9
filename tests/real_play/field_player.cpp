/*
 * Turns one look at the window into key presses: all rotations first, then single column steps
 * with a fresh look before each, then Down held.
 */
#include "real_play/field_player.h"

#include "common/placement.h"

namespace tarvel {

bool FieldPlayer::SteerNewPiece(const Picture& shot) {
  const FieldView view = reader_.Read(shot);
  if (!view.piece || view.piece->top > 230 || view.cells == steeredOn_) return false;
  // The landed cells stay the same until this piece lands, so later looks at it return false.
  steeredOn_ = view.cells;
  ++pieces_;
  const Placement placement = QuickestScore(view.cells, view.piece->cells);
  for (int t = 0; t < placement.turns; ++t) {
    x_.Tap("Up");
    SleepFor(150);
  }
  for (int tries = 0; tries < 10; ++tries) {
    Picture now;
    if (!x_.Grab(now)) break;
    const auto piece = reader_.Read(now).piece;
    if (!piece || piece->column == placement.column) break;
    x_.Tap(piece->column < placement.column ? "Right" : "Left");
    SleepFor(60);
  }
  x_.Key("Down", true);
  SleepFor(300);
  x_.Key("Down", false);
  return true;
}

}  // namespace tarvel
