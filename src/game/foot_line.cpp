/*
 * Draws the caller's text at a fixed place, keeping no state.
 */
#include "game/foot_line.h"

#include "gfx/image_font.h"

namespace tarvel {

void DrawFootLine(const std::string& text) {
  DrawText(10, 462, text, Font24, 1, kTextMasked);
}

}  // namespace tarvel
