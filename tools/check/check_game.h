// tarvel-check game: what the game will find in a game directory.
#pragma once

#include <string>

namespace tarvel {

// Prints a line for every picture file of the catalogue (missing, invalid, or
// its size and digest) and the metrics each font picture yields. Returns the
// exit status: 0 when every file is present and valid, 1 otherwise.
int CheckGameDirectory(const std::string& dir);

}  // namespace tarvel
