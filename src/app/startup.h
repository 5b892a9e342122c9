// The program's start-up and its end.
#pragma once

#include "game/game.h"

namespace tarvel {

inline constexpr const char* kWindowTitle = "Tarvel! v1.0 by Omrin";

// Everything that prepares the screens: the platform, the random generator,
// the window, the "Loading..." line, the sound, every picture and font, and a
// fresh state in game, which then lives as long as the program. A platform
// that cannot start ends the program with a one-line reason on standard error
// and exit status 1.
void StartUp(Game& game, int argc, char** argv);
// The rest of the program after start-up; it ends the program with status 0.
[[noreturn]] void RunProgram(Game& game);
// The maker's logo fading in and out over a dark red back; reads no input.
void ShowSplash();

}  // namespace tarvel
