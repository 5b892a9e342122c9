// The music, the sound effects and the default data files of the game.
#pragma once

#include <filesystem>
#include <string>

namespace tarvel {

// Writes sfx/ and data/ under dir; on failure returns false with a reason.
bool WriteSoundsAndData(const std::filesystem::path& dir, std::string& why);

}  // namespace tarvel
