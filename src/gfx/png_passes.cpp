// The scanline layout (one pass, or the seven of Adam7), the inflation of the
// image data into exactly that many bytes, and the row-by-row build of the image.
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "gfx/png_decoder.h"

namespace tarvel {

namespace {

struct PassGrid {
  uint32_t xStart, yStart, xStep, yStep;
};
constexpr PassGrid kWhole = {0, 0, 1, 1};
constexpr PassGrid kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Deflate spends at least two bits on a match of at most 258 bytes, so a
// stream cannot inflate to more than 1032 times its size. A header that asks
// for more can only fail inflation; it fails before the buffer is allocated.
constexpr size_t kMaxInflateRatio = 1032;

uint32_t Steps(uint32_t size, uint32_t start, uint32_t step) {
  return start < size ? (size - start + step - 1) / step : 0;
}

// Sizes cannot overflow here: width is below 2^31, depth at most 16, channels at most 4.
size_t RowBytes(const PngDecoder& d, uint32_t width) {
  const size_t channels = d.colourType == kRgb         ? 3
                          : d.colourType == kGreyAlpha ? 2
                          : d.colourType == kRgba      ? 4
                                                       : 1;
  return (size_t{width} * d.bitDepth + 7) / 8 * channels;
}

PngPass Plan(const PngDecoder& d, const PassGrid& g) {
  PngPass p{g.xStart,
            g.yStart,
            g.xStep,
            g.yStep,
            Steps(d.width, g.xStart, g.xStep),
            Steps(d.height, g.yStart, g.yStep),
            0};
  if (p.width == 0) p.rows = 0;
  if (p.rows == 0) p.width = 0;
  p.rowBytes = RowBytes(d, p.width);
  return p;
}

// The buffer is a fifth larger than the data should be, and 12 bytes more,
// rounded half to even; the length is checked exactly once inflated.
bool BufferSize(size_t expected, size_t& size) {
  const double room = std::nearbyint(static_cast<double>(expected) * 1.2 + 12);
  if (!(room < 0x1p63)) return false;
  size = static_cast<size_t>(room);
  return true;
}

}  // namespace

bool PlanPasses(PngDecoder& d, size_t& expected) {
  d.passCount = d.interlaceMethod == 1 ? 7 : 1;
  expected = 0;
  for (int i = 0; i < d.passCount; ++i) {
    const PngPass& p = d.passes[i] = Plan(d, d.interlaceMethod == 1 ? kAdam7[i] : kWhole);
    size_t bytes = 0;
    if (p.rows == 0) continue;
    if (__builtin_mul_overflow(size_t{p.rows}, p.rowBytes + 1, &bytes) ||
        __builtin_add_overflow(expected, bytes, &expected)) {
      return false;
    }
  }
  return true;
}

bool InflateImageData(PngDecoder& d, size_t expected) {
  size_t limit = 0;
  if (__builtin_mul_overflow(d.packedLength, kMaxInflateRatio, &limit) || expected > limit) {
    return false;
  }
  size_t size = 0;
  if (!BufferSize(expected, size)) return false;
  d.imageData.reset(static_cast<uint8_t*>(std::calloc(size, 1)));
  if (!d.imageData) return false;
  uLongf length = size;
  const int status = uncompress(d.imageData.get(), &length, d.packed, d.packedLength);
  d.joined = {};
  d.packed = nullptr;
  d.imageLength = length;
  return status == Z_OK && length == expected;
}

// Without interlace the image grows by a row just before that row is
// converted, so its pixels are zeroed and written while in cache; the passes
// of Adam7 need the whole image from the start.
Pixel* RowPixels(ImageData& image, bool growing, size_t y, uint32_t x) {
  if (growing) image.pixels.resize(image.pixels.size() + static_cast<size_t>(image.width));
  return &image.pixels[y * static_cast<size_t>(image.width) + x];
}

Image BuildImage(PngDecoder& d) {
  auto image = std::make_unique<ImageData>();
  image->width = static_cast<int32_t>(d.width);
  image->height = static_cast<int32_t>(d.height);
  const bool growing = d.passCount == 1;
  if (growing) {
    image->pixels.reserve(size_t{d.width} * d.height);
  } else {
    image->pixels.assign(size_t{d.width} * d.height, 0);
  }
  PrepareColours(d);
  uint8_t* at = d.imageData.get();
  for (int i = 0; i < d.passCount; ++i) {
    const PngPass& p = d.passes[i];
    const uint8_t* prev = nullptr;
    for (uint32_t r = 0; r < p.rows; ++r) {
      const uint8_t filter = *at++;
      if (filter > 4) return nullptr;
      UnfilterRow(filter, at, prev, p.rowBytes, d.bytesPerPixel);
      const size_t y = p.yStart + size_t{r} * p.yStep;
      ConvertRow(d, at, p.width, RowPixels(*image, growing, y, p.xStart), p.xStep);
      prev = at;
      at += p.rowBytes;
    }
  }
  return image;
}

}  // namespace tarvel
