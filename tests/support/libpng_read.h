// libpng's classic reading with the transforms that give the game's pixels:
// 8-bit BGRA bytes, which read little-endian are 0xAARRGGBB. The reference
// the PNG decoder is tested and timed against.
#pragma once

#include <cstdint>
#include <vector>

namespace tarvel {

struct LibpngImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> bgra;
};

// False when libpng rejects the file.
bool DecodeWithLibpng(const std::vector<uint8_t>& file, LibpngImage& image);

}  // namespace tarvel
