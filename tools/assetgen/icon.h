// The program's icon for desktop menus: three tiles of a falling piece on a
// rounded night-blue square, with transparent corners.
#pragma once

#include <filesystem>
#include <string>

#include "assetgen/canvas.h"

namespace tarvel {

Canvas MakeIcon(int size);
// Writes DIR/tarvel-SIZE.png (RGBA) for each size the install uses.
bool WriteIcons(const std::filesystem::path& dir, std::string& why);

}  // namespace tarvel
