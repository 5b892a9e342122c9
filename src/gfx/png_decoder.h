// The state of one PNG decoding, shared by the decoder's files: png.cpp checks
// the file chunk by chunk, png_passes.cpp sizes and inflates the scanlines and
// builds the image, png_unfilter.cpp and png_convert.cpp work on single rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gfx/screen.h"

namespace tarvel {

constexpr uint32_t ChunkType(const char (&name)[5]) {
  return static_cast<uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(name[3]));
}

// The file's numbers are big-endian.
inline uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
inline uint16_t Be16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

constexpr uint8_t kGrey = 0;
constexpr uint8_t kRgb = 2;
constexpr uint8_t kPalette = 3;
constexpr uint8_t kGreyAlpha = 4;
constexpr uint8_t kRgba = 6;

struct FreeBytes {
  void operator()(uint8_t* p) const { std::free(p); }
};

struct PngChunk {
  uint32_t length;
  uint32_t type;        // the four type bytes read big-endian, as ChunkType gives them
  const uint8_t* data;  // in place in the file buffer
  uint32_t crc;
};

// One Adam7 pass, or the whole image without interlace.
struct PngPass {
  uint32_t xStart, yStart, xStep, yStep;
  uint32_t width, rows;  // both 0 when the pass holds no pixel
  size_t rowBytes;       // after the filter-type byte
};

struct PngDecoder {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bitDepth = 0;
  uint8_t colourType = 0;
  uint8_t compressionMethod = 0;
  uint8_t filterMethod = 0;
  uint8_t interlaceMethod = 0;
  std::array<std::array<uint8_t, 3>, 256> palette{};
  int32_t paletteCount = 0;
  // The joined IDAT data: in place when the file has one IDAT, else copied here.
  const uint8_t* packed = nullptr;
  size_t packedLength = 0;
  std::vector<uint8_t> joined;
  // The filtered scanlines once inflated. From calloc: a large buffer comes as
  // fresh zero pages, so only what the stream really inflates to costs memory.
  std::unique_ptr<uint8_t[], FreeBytes> imageData;
  size_t imageLength = 0;
  int32_t transparency = 0;
  std::array<uint8_t, 256> paletteAlpha{};
  uint16_t greyKey = 0;
  std::array<uint16_t, 3> colourKey{};
  const uint8_t* file = nullptr;
  size_t fileSize = 0;
  size_t offset = 0;
  int32_t bytesPerPixel = 0;
  std::vector<PngChunk> chunks;
  int32_t valid = 0;

  std::array<PngPass, 7> passes{};
  int passCount = 0;
  // Every pixel a sample of up to 8 bits can give (grey and palette images),
  // so those rows convert by lookup.
  std::array<Pixel, 256> colours{};
};

// png_passes.cpp
bool PlanPasses(PngDecoder& d, size_t& expected);
bool InflateImageData(PngDecoder& d, size_t expected);
Image BuildImage(PngDecoder& d);

// png_unfilter.cpp: prev is null in a pass's first row.
void UnfilterRow(uint8_t filter, uint8_t* row, const uint8_t* prev, size_t length, int bpp);

// png_convert.cpp
void PrepareColours(PngDecoder& d);
// Converts count pixels of one unfiltered row to dst, dst[0], dst[step], ...
void ConvertRow(const PngDecoder& d, const uint8_t* row, uint32_t count, Pixel* dst, uint32_t step);

}  // namespace tarvel
