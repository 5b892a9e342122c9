/*
 * Turns samples into PNG bytes and, by a separate route, into the pixels a decoder should give. On
 * the way to a file, Scanlines packs and filters the rows, Deflate compresses them, ChunksOf wraps
 * them and WritePngBytes joins the chunks. ExpectedPixel reads the samples directly, so a mistake
 * in packing or filtering cannot hide itself in the expected result.
 */
#include "support/png_fixture.h"

#include <zlib.h>

#include <cstdlib>
#include <random>

#include "common/png_chunk.h"

namespace tarvel {

namespace {

// The first column and row of a pass and the steps between its pixels.
struct Grid {
  uint32_t x0, y0, dx, dy;
};
const Grid kOnePass[] = {{0, 0, 1, 1}};
const Grid kSevenPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The raw bytes of one row of a pass, before filtering.
Bytes PackRow(const SampleImage& image, const Grid& g, uint32_t y) {
  Bytes row;
  unsigned bits = 0, used = 0;
  for (uint32_t x = g.x0; x < image.width; x += g.dx) {
    for (int c = 0; c < image.Channels(); ++c) {
      const uint16_t s = image.Sample(x, y, c);
      if (image.depth == 16) {
        row.push_back(static_cast<uint8_t>(s >> 8));
        row.push_back(static_cast<uint8_t>(s));
      } else {
        // Samples fill a byte from its high bits: at depth 2, the samples 3, 1, 0, 2 give 0xD2. A
        // sample wider than the depth would spill into its neighbours.
        bits = bits << image.depth | s;
        used += image.depth;
        if (used == 8) {
          row.push_back(static_cast<uint8_t>(bits));
          bits = used = 0;
        }
      }
    }
  }
  if (used > 0) {
    // Three 1-bit samples 1, 0, 1 leave five bits to fill: the byte is 0xA0, or 0xBF when padded
    // with ones.
    const unsigned fill = image.padWithOnes ? (1u << (8 - used)) - 1 : 0;
    row.push_back(static_cast<uint8_t>(bits << (8 - used) | fill));
  }
  return row;
}

uint8_t Predict(uint8_t filter, int a, int b, int c) {
  switch (filter) {
    case 1:
      return static_cast<uint8_t>(a);
    case 2:
      return static_cast<uint8_t>(b);
    case 3:
      return static_cast<uint8_t>((a + b) / 2);
    case 4: {
      const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      // Ties go to a, then b, then c. With a = 10, b = 20, c = 12, p is 18 and the distances are
      // 8, 2 and 6, so b is chosen.
      return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
    }
    default:
      return 0;  // filter 0, and the undefined types a test writes on purpose
  }
}

// Predicts from unfiltered bytes, with a and c one pixel to the left; neighbours outside the pass
// count as 0. The difference wraps modulo 256: 5 less a prediction of 10 is stored as 251.
void AppendFiltered(Bytes& out, uint8_t filter, const Bytes& row, const Bytes& prev, size_t bpp) {
  out.push_back(filter);
  for (size_t i = 0; i < row.size(); ++i) {
    const int a = i >= bpp ? row[i - bpp] : 0;
    const int b = prev.empty() ? 0 : prev[i];
    const int c = i >= bpp && !prev.empty() ? prev[i - bpp] : 0;
    out.push_back(static_cast<uint8_t>(row[i] - Predict(filter, a, b, c)));
  }
}

}  // namespace

int SampleImage::Channels() const {
  switch (colourType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

uint16_t SampleImage::Sample(uint32_t x, uint32_t y, int channel) const {
  return samples[(static_cast<size_t>(y) * width + x) * Channels() + channel];
}

void FillRandom(SampleImage& image, uint32_t seed) {
  std::mt19937 gen(seed);
  // The palette must hold at least one whole entry, and no more entries than the depth can index.
  const uint32_t top = image.colourType == 3 && !image.palette.empty()
                           ? static_cast<uint32_t>(image.palette.size() / 3)
                           : 1u << image.depth;
  image.samples.resize(static_cast<size_t>(image.width) * image.height * image.Channels());
  for (uint16_t& s : image.samples)
    s = static_cast<uint16_t>(gen() % top);
}

namespace {

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// The tRNS key of channel c, big-endian 16-bit.
uint32_t Key(const SampleImage& image, int c) {
  // Needs two tRNS bytes for each channel asked for.
  return static_cast<uint32_t>((*image.trns)[2 * c] << 8 | (*image.trns)[2 * c + 1]);
}

uint32_t ExpectedIndexed(const SampleImage& image, uint16_t index) {
  const size_t at = 3 * size_t{index};
  // An index past the palette gives black, and one past the tRNS data stays opaque: with two
  // entries and no tRNS, index 2 gives 0xFF000000.
  auto entry = [&](size_t k) { return at + k < image.palette.size() ? image.palette[at + k] : 0u; };
  uint32_t alpha = 255;
  if (image.trns && index < image.trns->size()) alpha = (*image.trns)[index];
  return Argb(alpha, entry(0), entry(1), entry(2));
}

}  // namespace

uint32_t ExpectedPixel(const SampleImage& image, uint32_t x, uint32_t y) {
  auto s = [&](int c) { return uint32_t{image.Sample(x, y, c)}; };
  auto high = [&](int c) { return image.depth == 16 ? s(c) >> 8 : s(c); };
  switch (image.colourType) {
    case 0: {
      // Scales low depths to the full range: at depth 2 the factor is 255 / 3 = 85, so sample 2
      // becomes 170.
      const uint32_t g = image.depth == 16 ? s(0) >> 8 : s(0) * (255 / ((1u << image.depth) - 1));
      // The key is compared with the whole sample, before scaling: at 16 bits, 0x1234 and 0x1235
      // look alike, yet only one can match.
      return Argb(image.trns && s(0) == Key(image, 0) ? 0 : 255, g, g, g);
    }
    case 2: {
      const bool keyed =
          image.trns && s(0) == Key(image, 0) && s(1) == Key(image, 1) && s(2) == Key(image, 2);
      return Argb(keyed ? 0 : 255, high(0), high(1), high(2));
    }
    case 3:
      return ExpectedIndexed(image, image.Sample(x, y, 0));
    case 4:
      return Argb(high(1), high(0), high(0), high(0));
    default:
      return Argb(high(3), high(0), high(1), high(2));
  }
}

std::vector<uint32_t> ExpectedPixels(const SampleImage& image) {
  std::vector<uint32_t> pixels;
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x)
      pixels.push_back(ExpectedPixel(image, x, y));
  }
  return pixels;
}

Bytes Scanlines(const SampleImage& image) {
  // The filters' distance to the left in bytes, at least 1: 16-bit RGB gives 6.
  const size_t bpp = image.depth < 8 ? 1 : image.Channels() * image.depth / 8;
  Bytes out;
  size_t row = 0;
  const Grid* passes = image.interlace ? kSevenPasses : kOnePass;
  for (int p = 0; p < (image.interlace ? 7 : 1); ++p) {
    const Grid& g = passes[p];
    // A pass without columns writes no filter bytes either: an image 4 wide has nothing in the
    // second pass, which starts at x = 4.
    if (g.x0 >= image.width) continue;
    Bytes prev;
    for (uint32_t y = g.y0; y < image.height; y += g.dy) {
      Bytes raw = PackRow(image, g, y);
      // The row count runs on across passes, so filters is indexed in file order; it must not be
      // empty.
      AppendFiltered(out, image.filters[row++ % image.filters.size()], raw, prev, bpp);
      prev = std::move(raw);
    }
  }
  return out;
}

Bytes Deflate(const Bytes& raw) {
  // compressBound covers the worst case; compress2 then replaces size with the length used.
  uLongf size = compressBound(raw.size());
  Bytes out(size);
  if (compress2(out.data(), &size, raw.data(), raw.size(), 9) != Z_OK) std::abort();
  out.resize(size);
  return out;
}

Bytes HeaderData(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType,
                 uint8_t interlace) {
  Bytes data;
  AppendBigEndian32(data, width);
  AppendBigEndian32(data, height);
  // The two zeros are the compression and filter methods. No value is checked, so a test can write
  // an invalid header.
  data.insert(data.end(), {depth, colourType, 0, 0, interlace});
  return data;
}

std::vector<FixtureChunk> ChunksOf(const SampleImage& image) {
  std::vector<FixtureChunk> chunks;
  chunks.push_back({"IHDR", HeaderData(image.width, image.height, image.depth, image.colourType,
                                       image.interlace)});
  if (!image.palette.empty()) chunks.push_back({"PLTE", image.palette});
  // Unlike an empty palette, tRNS data that is set but empty still writes a chunk.
  if (image.trns) chunks.push_back({"tRNS", *image.trns});
  chunks.push_back({"IDAT", Deflate(Scanlines(image))});
  chunks.push_back({"IEND", {}});
  return chunks;
}

Bytes WritePngBytes(const std::vector<FixtureChunk>& chunks) {
  Bytes out = PngSignature();
  for (const FixtureChunk& c : chunks) {
    AppendPngChunk(out, c.type.c_str(), c.data);
    if (c.badCrc) out.back() ^= 1;  // the CRC's lowest bit
  }
  return out;
}

}  // namespace tarvel
