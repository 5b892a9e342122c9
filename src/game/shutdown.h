// The program's one way to end: what is released first, and how a screen
// tells the window's close request from other keys.
#pragma once

#include <string>

namespace tarvel {

// Releases every picture and closes both music streams.
void ReleaseAll();
// Whether an entry read from the key buffer is the window's close request.
bool IsCloseRequest(const std::string& key);

// What goes before the end: everything released, or the program as it stands
// (for the places that end without releasing, or that released everything
// themselves).
enum class Release { All, Nothing };
// Ends the program with the status after one last refresh, so the window shows
// what was drawn. Screens call it from their loops, never while drawing.
[[noreturn]] void Quit(Release release, int status = 0);

}  // namespace tarvel
