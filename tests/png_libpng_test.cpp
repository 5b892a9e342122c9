// The decoder against libpng: random images of every colour type, bit depth
// and interlace, written by libpng with its own filter choices, read back by
// both, every pixel compared.
//
// libpng is asked for the same conversion: png_set_expand turns palettes,
// grey below 8 bits and tRNS into 8-bit RGBA the way our rules do (grey
// samples scaled by 255, 85, 17; keys compared on the full 16-bit samples
// before anything is cut); png_set_strip_16 cuts 16-bit samples to their high
// byte as we do, where png_set_scale_16 would round. With those transforms
// there is no difference on these files. Our decoder differs from libpng only on
// files libpng will not write: a tRNS longer than the palette (libpng drops
// the chunk, we give alpha to the entries beyond the palette's end), a tRNS in
// grey-alpha or RGBA images (libpng ignores it, we refuse the file), a CRC
// error in an ancillary chunk (libpng warns, we refuse) and keys above the
// sample range. The fixture tests cover our side of those.
#include "gfx/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <random>
#include <string>

#include "support/libpng_read.h"
#include "support/libpng_write.h"
#include "support/png_fixture.h"

namespace tarvel {
namespace {

// The image's samples as libpng takes them: packed rows, 16-bit samples big-endian.
LibpngPicture PictureOf(const SampleImage& image, int filters) {
  LibpngPicture picture{.width = image.width,
                        .height = image.height,
                        .depth = image.depth,
                        .colourType = image.colourType,
                        .adam7 = image.interlace != 0,
                        .palette = image.palette,
                        .trns = image.trns,
                        .filters = filters};
  for (uint32_t y = 0; y < image.height; ++y) {
    unsigned bits = 0, used = 0;
    for (uint32_t x = 0; x < image.width; ++x) {
      for (int c = 0; c < image.Channels(); ++c) {
        const uint16_t s = image.Sample(x, y, c);
        if (image.depth == 16) {
          picture.rows.insert(picture.rows.end(), {uint8_t(s >> 8), uint8_t(s)});
          continue;
        }
        bits = bits << image.depth | s;
        used += image.depth;
        if (used == 8) {
          picture.rows.push_back(uint8_t(bits));
          bits = used = 0;
        }
      }
    }
    if (used) picture.rows.push_back(uint8_t(bits << (8 - used)));
  }
  return picture;
}

// libpng's reading, turned into 0xAARRGGBB: BGRA bytes read little-endian.
std::vector<uint32_t> ReadWithLibpng(const Bytes& file) {
  LibpngImage image;
  std::vector<uint32_t> pixels;
  if (!DecodeWithLibpng(file, image)) return pixels;
  const Bytes& bytes = image.bgra;
  for (size_t i = 0; i < bytes.size(); i += 4) {
    pixels.push_back(uint32_t{bytes[i]} | uint32_t{bytes[i + 1]} << 8 |
                     uint32_t{bytes[i + 2]} << 16 | uint32_t{bytes[i + 3]} << 24);
  }
  return pixels;
}

// A tRNS of the image's kind, its key taken from a sample so that some pixels match.
void AddTransparency(SampleImage& image, std::mt19937& gen) {
  const uint16_t* s = &image.samples[(gen() % (image.width * image.height)) * image.Channels()];
  if (image.colourType == 0) image.trns = Bytes{uint8_t(s[0] >> 8), uint8_t(s[0])};
  if (image.colourType == 2) {
    image.trns = Bytes{uint8_t(s[0] >> 8), uint8_t(s[0]),      uint8_t(s[1] >> 8),
                       uint8_t(s[1]),      uint8_t(s[2] >> 8), uint8_t(s[2])};
  }
  if (image.colourType == 3) {
    Bytes alpha(1 + gen() % (image.palette.size() / 3));
    for (uint8_t& a : alpha)
      a = uint8_t(gen());
    image.trns = alpha;
  }
}

SampleImage RandomImage(uint8_t colourType, uint8_t depth, uint8_t interlace, std::mt19937& gen) {
  SampleImage image;
  image.width = 1 + static_cast<uint32_t>(gen() % 40);
  image.height = 1 + static_cast<uint32_t>(gen() % 40);
  image.colourType = colourType;
  image.depth = depth;
  image.interlace = interlace;
  if (colourType == 3) {
    image.palette.resize(3 * (1 + gen() % (1u << depth)));
    for (uint8_t& p : image.palette)
      p = uint8_t(gen());
  }
  FillRandom(image, static_cast<uint32_t>(gen()));
  // Few distinct values in half the images: long runs, equal neighbours, key hits.
  if (gen() % 2) {
    for (uint16_t& v : image.samples)
      v = (v & 1) ? v : 0;
  }
  if (colourType <= 3 && gen() % 3 != 0) AddTransparency(image, gen);
  return image;
}

struct Kind {
  uint8_t colourType, depth;
};
const Kind kKinds[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                       {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
const int kFilterSets[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};

TEST(PngAgainstLibpng, EveryPixelOfRandomImagesMatches) {
  std::mt19937 gen(20240611);
  for (const Kind& k : kKinds) {
    for (uint8_t interlace = 0; interlace < 2; ++interlace) {
      for (int round = 0; round < 24; ++round) {
        const SampleImage image = RandomImage(k.colourType, k.depth, interlace, gen);
        const Bytes file = WriteWithLibpng(PictureOf(image, kFilterSets[round % 6]));
        const std::string what = "type " + std::to_string(k.colourType) + " depth " +
                                 std::to_string(k.depth) + " interlace " +
                                 std::to_string(interlace) + " round " + std::to_string(round);
        ASSERT_FALSE(file.empty()) << what;
        const std::vector<uint32_t> reference = ReadWithLibpng(file);
        ASSERT_EQ(reference, ExpectedPixels(image)) << "libpng itself, " << what;
        const Image ours = DecodePng(file.data(), file.size());
        ASSERT_TRUE(ours) << what;
        ASSERT_EQ(ours->pixels, reference) << what;
      }
    }
  }
}

}  // namespace
}  // namespace tarvel
