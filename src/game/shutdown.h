// The program's one way to end: what is released first, and how a screen
// tells the window's close request from other keys.
#pragma once

#include <string>

namespace tarvel {

// Releases every picture and closes both music streams, just before the end.
void ReleaseAll();
// Whether an entry read from the key buffer is the window's close request.
bool IsCloseRequest(const std::string& key);
// Releases everything, then ends the program with status 0 after one last refresh.
[[noreturn]] void QuitProgram();
// Ends the program with status 0 as it stands: for the places that end
// without releasing, or that released everything themselves.
[[noreturn]] void QuitWithoutRelease();

}  // namespace tarvel
