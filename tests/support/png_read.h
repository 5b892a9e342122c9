// Reads the PNG files tarvel-script writes (8-bit RGB or RGBA, no filters),
// so tests can look at screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvel {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, alpha 0xFF for RGB files
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool ReadPicture(const std::string& path, Picture& picture);

}  // namespace tarvel
