/*
 * Reads a simple PNG by walking its chunks, joining the IDAT data, inflating it in one go and
 * turning each row into 0xAARRGGBB pixels. Neither the signature nor the CRCs are checked.
 */
#include "support/png_read.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace tarvel {

namespace {

uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool ReadPicture(const std::string& path, Picture& picture) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  // A file that cannot be opened reads as empty and fails here.
  if (bytes.size() < 8) return false;
  std::vector<uint8_t> packed;
  int channels = 0;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    uint32_t length = BigEndian(&bytes[at]);
    // Each chunk has 12 bytes around its data: length, type and CRC.
    if (at + 12 + length > bytes.size()) return false;
    std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
    const uint8_t* data = &bytes[at + 8];
    if (type == "IHDR") {
      picture.width = static_cast<int>(BigEndian(data));
      picture.height = static_cast<int>(BigEndian(data + 4));
      channels = data[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks.
      packed.insert(packed.end(), data, data + length);
    }
    at += 12 + length;
  }
  // One filter byte leads each row: 640 RGB pixels take 1921 bytes.
  size_t stride = 1 + static_cast<size_t>(picture.width) * channels;
  std::vector<uint8_t> raw(stride * picture.height);
  uLongf rawSize = raw.size();
  // Zero channels means that no IHDR was found.
  if (channels == 0 || uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK ||
      rawSize != raw.size()) {
    return false;
  }
  picture.pixels.clear();
  for (int y = 0; y < picture.height; ++y) {
    // Steps over the filter byte without looking at it, so only unfiltered rows come out right.
    const uint8_t* row = &raw[y * stride + 1];
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = row + x * channels;
      uint32_t alpha = channels == 4 ? p[3] : 0xFF;
      picture.pixels.push_back((alpha << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) |
                               p[2]);
    }
  }
  return true;
}

}  // namespace tarvel
