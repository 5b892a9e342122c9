// The two music loops: the menus' and the game's.
#pragma once

#include "assetgen/sequencer.h"

namespace tarvel {

// F major, 84 beats a minute, 24 bars: calm, for the menus.
Song MenuSong();
// A minor, 126 beats a minute, 32 bars: driving, for long games.
Song GameSong();

}  // namespace tarvel
