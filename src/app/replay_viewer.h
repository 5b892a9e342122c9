// Watching a kept game: `tarvel --replay FILE` (or `best`, the replay of rank 1).
#pragma once

#include <string>

#include "game/game.h"
#include "store/replay_file.h"

namespace tarvel {

// The program run with options; it never returns to the ordinary start.
[[noreturn]] void RunWithOptions(int argc, char** argv);
// Plays the replay from the state it keeps up to the end of its results,
// then ends the program; Esc or the close request end it sooner. A replay
// that goes its own way ends the program with a message and status 1.
[[noreturn]] void PlayReplay(Game& game, const std::string& name, const ReplayRecord& record,
                             bool paced);

}  // namespace tarvel
