// The font the 8 x 8 text grid draws with: every Latin-1 code has a glyph, the
// control codes included, which carry picture symbols and box pieces.
#pragma once

#include <array>
#include <cstdint>

namespace tarvel {

// 8 bytes per glyph, one per pixel row from the top; bit 7 is the leftmost pixel.
extern const std::array<std::array<uint8_t, 8>, 256> BuiltinFont;

}  // namespace tarvel
