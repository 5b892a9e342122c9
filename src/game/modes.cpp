/*
 * Finds a mode's row by its number, mode 1 at index 0.
 */
#include "game/modes.h"

namespace tarvel {

const ModeRow& ModeOf(GameMode mode) {
  return kModes[static_cast<size_t>(mode) - 1];
}

}  // namespace tarvel
