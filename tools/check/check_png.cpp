/*
 * Decodes a PNG with the game's loader and boils it down to one line of size and checksum.
 * CheckPngFile formats what PixelDigest returns, or reports the file as invalid when LoadPng gives
 * no image.
 */
#include "check/check_png.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "gfx/png.h"

namespace tarvel {

// The digest does not cover the dimensions: a 2x3 and a 3x2 picture with the same pixel sequence
// digest alike, and only the printed size tells them apart.
uint32_t PixelDigest(const ImageData& image) {
  uLong crc = crc32_z(0, nullptr, 0);
  std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4);
  for (int32_t y = 0; y < image.height; ++y) {
    const Pixel* p = &image.pixels[static_cast<size_t>(y) * image.width];
    for (int32_t x = 0; x < image.width; ++x) {
      // Shifting fixes the byte order whatever the machine's own: 0x11223344 is stored as 44 33 22
      // 11.
      for (int k = 0; k < 4; ++k)
        row[4 * x + k] = static_cast<uint8_t>(p[x] >> (8 * k));
    }
    crc = crc32_z(crc, row.data(), row.size());
  }
  return static_cast<uint32_t>(crc);
}

bool CheckPngFile(const std::string& path, std::string& line) {
  const Image image = LoadPng(path);
  if (!image) {
    line = path + ": invalid";
    return false;
  }
  char digest[48];
  std::snprintf(digest, sizeof digest, ": %dx%d %08x", image->width, image->height,
                PixelDigest(*image));
  line = path + digest;
  return true;
}

}  // namespace tarvel
