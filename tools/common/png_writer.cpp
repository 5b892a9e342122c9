/*
 * Writes pixels as a PNG with a single compressed data chunk. RawRows lays the pixels out as PNG
 * scanlines, zlib packs them, and WritePng frames header, data and end chunk through
 * AppendPngChunk. The whole file is built in memory before it is opened, so a failed compression
 * leaves an existing file untouched.
 */
#include "common/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "common/png_chunk.h"

namespace tarvel {

namespace {

// Each row: filter byte 0, then the pixels as R, G, B (and A).
std::vector<uint8_t> RawRows(int width, int height, const uint32_t* pixels, PngChannels channels) {
  bool alpha = channels == PngChannels::Rgba;
  std::vector<uint8_t> raw;
  // A 3x2 picture takes 2 * (1 + 9) = 20 bytes as Rgb and 2 * (1 + 12) = 26 as Rgba.
  raw.reserve(static_cast<size_t>(height) * (1 + width * (alpha ? 4 : 3)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
      if (alpha) raw.push_back(static_cast<uint8_t>(p >> 24));
    }
  }
  return raw;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels,
              PngChannels channels) {
  // PNG does not allow a zero width or height.
  if (width < 1 || height < 1) return false;
  std::vector<uint8_t> raw = RawRows(width, height, pixels, channels);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
      Z_OK) {
    return false;
  }
  // compress2 has replaced the upper bound in packedSize with the real length; without the cut,
  // unused bytes would end up in the chunk.
  packed.resize(packedSize);

  std::vector<uint8_t> file = PngSignature();
  std::vector<uint8_t> header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  // Bit depth 8, then colour type 6 for RGBA or 2 for RGB, which must agree with the bytes RawRows
  // wrote per pixel.
  header.insert(header.end(),
                {8, static_cast<uint8_t>(channels == PngChannels::Rgba ? 6 : 2), 0, 0, 0});
  AppendPngChunk(file, "IHDR", header);
  AppendPngChunk(file, "IDAT", packed);
  AppendPngChunk(file, "IEND", nullptr, 0);

  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose runs first, so the file is closed even after a short write, and an error while flushing
  // the buffer also counts as failure.
  return std::fclose(out) == 0 && written;
}

}  // namespace tarvel
