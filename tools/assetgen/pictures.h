// Every picture and both font pictures of the game.
#pragma once

#include <filesystem>
#include <string>

namespace tarvel {

// Writes sprites/ and Sprites/ under dir; on failure returns false with a reason.
bool WritePictures(const std::filesystem::path& dir, std::string& why);

}  // namespace tarvel
