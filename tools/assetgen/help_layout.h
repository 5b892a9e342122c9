// Building blocks of the help pages: panels, wrapped text, key caps, arrows.
#pragma once

#include <string_view>

#include "assetgen/canvas.h"

namespace tarvel {

inline constexpr uint32_t kHelpText = 0xFFE6EAFF;
inline constexpr uint32_t kHelpAccent = 0xFFFFD84A;

// A dark rounded panel with a neon rim and a heading; returns the y below the heading.
float DrawPanel(Canvas& canvas, float x0, float y0, float x1, float y1, uint32_t rim,
                std::string_view heading);
// Wraps text into lines no wider than `width`, starting with the baseline at y;
// a word that begins with '^' is drawn in the accent colour. Returns the next baseline.
float DrawWrapped(Canvas& canvas, std::string_view text, float x, float y, float width,
                  float size = 14, float leading = 17);
// A key cap with a label, or with an arrow when the label is "<", ">", "^" or "v".
void DrawKeyCap(Canvas& canvas, float x, float y, float w, std::string_view label);
// A line with an arrow head at (x1, y1).
void DrawArrow(Canvas& canvas, float x0, float y0, float x1, float y1, uint32_t colour);

}  // namespace tarvel
