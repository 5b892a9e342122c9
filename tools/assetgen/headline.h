// The neon headline lettering shared by the title, OPTIONS and GAME OVER.
#pragma once

#include <string_view>

#include "assetgen/canvas.h"

namespace tarvel {

// Draws text centred on cx with its baseline at `baseline`, em size `em`.
void DrawHeadline(Canvas& canvas, std::string_view text, float em, float cx, float baseline);

}  // namespace tarvel
