// Carries out a parsed script against the scripted platform: input at its
// virtual times, screenshots, state lines and the end of the run.
#pragma once

#include <string>

#include "game/game.h"
#include "script/script_parser.h"

namespace tarvel {

// Sets the virtual clock and the starting input; call before start-up.
void PrepareRun(const Script& script);
// The game the run plays on: start-up and the screens are given this one, so
// that the state and digest lines can read it.
Game& RunGameState();
// Whether `start` names one of the program's screens.
bool StartScreenKnown(const std::string& name);
// Runs the screen the script's `start` line names, with its arguments.
void EnterStartScreen(const Script& script);

}  // namespace tarvel
