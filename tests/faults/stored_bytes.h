// The exact bytes the game's own save functions write, for comparing files
// with: the save runs in a private working directory of its own.
#pragma once

#include <functional>
#include <string>

namespace tarvel {

// Runs save with a fresh directory as the working directory and returns the
// bytes it left in the file (a path relative to it, such as data/options.ini).
std::string StoredBytes(const std::function<void()>& save, const std::string& file);

}  // namespace tarvel
