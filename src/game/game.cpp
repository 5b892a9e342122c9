/*
 * Equality folds each visited pair of fields into one flag; once false, it stays false.
 */
#include "game/game.h"

#include "game/game_fields.h"

namespace tarvel {

bool Game::operator==(const Game& other) const {
  bool same = true;
  VisitGameFields(
      [&same](const char*, int, const auto& a, const auto& b) { same = same && a == b; }, *this,
      other);
  return same;
}

}  // namespace tarvel
