// Builds PNG files for tests sample by sample: the test picks the filter byte
// of every row, the chunks and their order, and any defect, so a fixture
// shows exactly the case it is about.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvel {

using Bytes = std::vector<uint8_t>;

struct SampleImage {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t depth = 8;
  uint8_t colourType = 0;
  uint8_t interlace = 0;
  std::vector<uint16_t> samples;  // row by row, every channel of a pixel in turn
  Bytes palette;                  // PLTE data, written when not empty
  std::optional<Bytes> trns;      // tRNS data
  Bytes filters = {0};            // filter byte of each row of each pass, repeated as needed
  bool padWithOnes = false;       // set the bits that fill up a row's last byte

  int Channels() const;
  uint16_t Sample(uint32_t x, uint32_t y, int channel) const;
};

struct FixtureChunk {
  std::string type;
  Bytes data;
  bool badCrc = false;
};

// Random samples of the image's depth; palette indices stay below the palette size when one is set.
void FillRandom(SampleImage& image, uint32_t seed);

// The filtered scanlines with their filter bytes, pass by pass.
Bytes Scanlines(const SampleImage& image);
Bytes Deflate(const Bytes& raw);
Bytes HeaderData(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType,
                 uint8_t interlace);
// IHDR, PLTE and tRNS when given, one IDAT, IEND.
std::vector<FixtureChunk> ChunksOf(const SampleImage& image);
// The signature and the chunks, each with its CRC (a wrong one where asked).
Bytes WritePngBytes(const std::vector<FixtureChunk>& chunks);
inline Bytes PngOf(const SampleImage& image) {
  return WritePngBytes(ChunksOf(image));
}

// The 0xAARRGGBB pixel the game's conversion rules give at (x, y), worked out
// from the samples rather than from any bytes of the file.
uint32_t ExpectedPixel(const SampleImage& image, uint32_t x, uint32_t y);
std::vector<uint32_t> ExpectedPixels(const SampleImage& image);

}  // namespace tarvel
