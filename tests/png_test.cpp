// The PNG decoder on files built sample by sample: every colour type, bit
// depth, interlace, filter and tRNS form, each pixel against the conversion
// rules; and the small cases those rules single out.
#include "gfx/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/png_fixture.h"

namespace tarvel {
namespace {

Image Decode(const Bytes& bytes) {
  return DecodePng(bytes.data(), bytes.size());
}

// A palette of n entries, all different.
Bytes Palette(int n) {
  // The second byte, 255 - i, falls by one per entry, so entries stay distinct up to n = 256
  // although the red byte wraps: i = 37 gives 260, stored as 4. Entry 1 is {8, 254, 3}, the
  // 0xFF08FE03 seen in the tests below.
  Bytes p;
  for (int i = 0; i < n; ++i)
    p.insert(p.end(), {uint8_t(i * 7 + 1), uint8_t(255 - i), uint8_t(i * 3)});
  return p;
}

struct ValidCase {
  const char* name;
  uint8_t colourType, depth, interlace;
  uint32_t width, height;
  Bytes filters;
  Bytes palette;
  // Unset and empty differ: {} in the table leaves trns without a value, while Bytes{} (palette4)
  // sets a tRNS of no bytes.
  std::optional<Bytes> trns;
};

// Must stay above kValid, which copies it while the file's globals are initialised in order of
// definition.
const Bytes kAll = {0, 1, 2, 3, 4};

// Grey keys are one big-endian 16-bit value and RGB keys three, whatever the depth: Bytes{0, 9} is
// the 4-bit sample 9. Widths such as 13 at one bit or 7 at two leave a row ending inside a byte,
// and the smallest Adam7 sizes leave some passes without pixels.
const ValidCase kValid[] = {
    {"grey1", 0, 1, 0, 13, 5, kAll, {}, {}},
    {"grey1_adam7", 0, 1, 1, 13, 11, kAll, {}, {}},
    {"grey2", 0, 2, 0, 7, 4, kAll, {}, {}},
    {"grey2_key", 0, 2, 1, 9, 9, kAll, {}, Bytes{0, 2}},
    {"grey4", 0, 4, 0, 5, 6, kAll, {}, {}},
    {"grey4_key_adam7", 0, 4, 1, 10, 10, kAll, {}, Bytes{0, 9}},
    {"grey8", 0, 8, 0, 17, 3, kAll, {}, {}},
    {"grey8_key", 0, 8, 1, 12, 12, kAll, {}, Bytes{0, 7}},
    {"grey16", 0, 16, 0, 6, 5, kAll, {}, {}},
    {"grey16_key_adam7", 0, 16, 1, 9, 8, kAll, {}, Bytes{0x12, 0x34}},
    {"rgb8", 2, 8, 0, 9, 7, kAll, {}, {}},
    {"rgb8_key_adam7", 2, 8, 1, 11, 9, kAll, {}, Bytes{0, 1, 0, 2, 0, 3}},
    {"rgb16", 2, 16, 0, 5, 5, kAll, {}, {}},
    {"rgb16_key", 2, 16, 1, 8, 8, kAll, {}, Bytes{1, 2, 3, 4, 5, 6}},
    {"palette1", 3, 1, 0, 19, 3, kAll, Palette(2), {}},
    {"palette2_trns", 3, 2, 1, 9, 9, kAll, Palette(4), Bytes{0, 128}},
    {"palette4", 3, 4, 0, 7, 7, kAll, Palette(16), Bytes{}},
    {"palette8_trns_adam7", 3, 8, 1, 16, 13, kAll, Palette(200), Bytes(150, 77)},
    {"palette8_full", 3, 8, 0, 33, 2, kAll, Palette(256), Bytes(256, 3)},
    {"grey_alpha8", 4, 8, 0, 6, 6, kAll, {}, {}},
    {"grey_alpha16_adam7", 4, 16, 1, 10, 7, kAll, {}, {}},
    {"rgba8", 6, 8, 0, 21, 9, kAll, {}, {}},
    {"rgba8_adam7", 6, 8, 1, 21, 19, kAll, {}, {}},
    {"rgba16", 6, 16, 0, 4, 9, kAll, {}, {}},
    {"rgba16_adam7_paeth", 6, 16, 1, 13, 13, {4}, {}, {}},
    {"rgb8_sub_only", 2, 8, 0, 31, 4, {1}, {}, {}},
    {"rgb8_up_only", 2, 8, 0, 31, 4, {2}, {}, {}},
    {"rgb8_average_only", 2, 8, 1, 31, 9, {3}, {}, {}},
    {"grey8_paeth_only", 0, 8, 0, 31, 6, {4}, {}, {}},
    {"one_pixel", 6, 8, 0, 1, 1, kAll, {}, {}},
    {"one_pixel_adam7", 0, 8, 1, 1, 1, kAll, {}, {}},
    {"one_column_adam7", 2, 16, 1, 1, 9, kAll, {}, {}},
    {"one_row_adam7", 3, 4, 1, 9, 1, kAll, Palette(16), {}},
    {"two_by_two_adam7", 4, 8, 1, 2, 2, kAll, {}, {}},
    {"five_by_three_adam7_grey1", 0, 1, 1, 5, 3, kAll, {}, Bytes{0, 1}},
};

// Lets other tests borrow a row of kValid by name. A misspelt name aborts the whole run, so
// renaming a case means changing its users too.
const ValidCase& Named(const std::string& name) {
  for (const ValidCase& c : kValid) {
    if (name == c.name) return c;
  }
  std::abort();
}

class PngValidTest : public ::testing::TestWithParam<ValidCase> {};

SampleImage ImageOf(const ValidCase& c, uint32_t seed) {
  SampleImage image;
  image.width = c.width;
  image.height = c.height;
  image.depth = c.depth;
  image.colourType = c.colourType;
  image.interlace = c.interlace;
  image.filters = c.filters;
  image.palette = c.palette;
  image.trns = c.trns;
  // Sets the unused bits at the end of a row to one, so a decoder that reads them as samples gives
  // visibly wrong pixels.
  image.padWithOnes = true;
  FillRandom(image, seed);
  return image;
}

TEST_P(PngValidTest, EveryPixelFollowsTheConversionRules) {
  // Seed 3 keeps two levels per sample: runs of equal bytes and Paeth ties.
  for (uint32_t seed : {1u, 2u, 3u}) {
    SampleImage image = ImageOf(GetParam(), seed);
    // Odd samples become 1 and even ones 0x0203 cut to the depth: 3 at 2, 4 and 8 bits, the whole
    // 0x0203 at 16, where the two bytes of a sample differ. The samples change before PngOf and
    // ExpectedPixels, so both see the same values.
    if (seed == 3) {
      for (uint16_t& s : image.samples)
        s = static_cast<uint16_t>(s % 2 ? 1 : 0x0203 & ((1u << image.depth) - 1));
    }
    const Image decoded = Decode(PngOf(image));
    ASSERT_TRUE(decoded) << "seed " << seed;
    EXPECT_EQ(decoded->width, static_cast<int32_t>(image.width));
    EXPECT_EQ(decoded->height, static_cast<int32_t>(image.height));
    const std::vector<uint32_t> expected = ExpectedPixels(image);
    // Has to stop the test on a mismatch, since the loop indexes both vectors by the expected
    // size.
    ASSERT_EQ(decoded->pixels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(decoded->pixels[i], expected[i])
          << "seed " << seed << " pixel (" << i % image.width << ", " << i / image.width << ")";
    }
  }
}

// The case name becomes part of the test's name, so googletest needs it unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Png, PngValidTest, ::testing::ValuesIn(kValid),
                         [](const auto& tested) { return std::string(tested.param.name); });

// One image given as explicit samples, for the conversion cases worked out by hand.
SampleImage Explicit(uint8_t colourType, uint8_t depth, uint32_t width, uint32_t height,
                     std::vector<uint16_t> samples) {
  SampleImage image;
  image.colourType = colourType;
  image.depth = depth;
  image.width = width;
  image.height = height;
  // Samples run row by row with a pixel's channels side by side: {1, 2, 3, 1, 2, 4} in a 2 x 1 RGB
  // image is the pixels (1, 2, 3) and (1, 2, 4). Palette and tRNS are left for the caller to set.
  image.samples = std::move(samples);
  return image;
}

// A refused file gives an empty vector, so a comparison with expected pixels fails normally
// instead of dereferencing a null image.
std::vector<uint32_t> PixelsOf(const Bytes& png) {
  const Image image = Decode(png);
  return image ? image->pixels : std::vector<uint32_t>{};
}

TEST(PngConvert, OneBitGreyThreeWideIgnoresTheFiveLowBitsOfEachRow) {
  SampleImage image = Explicit(0, 1, 3, 2, {1, 0, 1, 0, 1, 0});
  image.padWithOnes = true;
  // Each row is a filter byte 0 and one packed byte: samples 1, 0, 1 and five padding ones make
  // 10111111, or 0xBF; 0, 1, 0 make 01011111, or 0x5F.
  ASSERT_EQ(Scanlines(image), (Bytes{0, 0xBF, 0, 0x5F}));
  EXPECT_EQ(PixelsOf(PngOf(image)), (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
                                                           0xFF000000, 0xFFFFFFFF, 0xFF000000}));
}

TEST(PngConvert, LowDepthGreyScalesByWholeSteps) {
  // Two-bit samples are multiplied by 85 and four-bit ones by 17, so the top sample lands exactly
  // on 255: 2 * 85 = 170 = 0xAA, and 2 * 17 = 34 = 0x22.
  EXPECT_EQ(PixelsOf(PngOf(Explicit(0, 2, 4, 1, {0, 1, 2, 3}))),
            (std::vector<uint32_t>{0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}));
  EXPECT_EQ(PixelsOf(PngOf(Explicit(0, 4, 3, 1, {1, 2, 15}))),
            (std::vector<uint32_t>{0xFF111111, 0xFF222222, 0xFFFFFFFF}));
}

TEST(PngConvert, SixteenBitSamplesKeepTheirHighByteUnrounded) {
  // Rounding to the nearest 8-bit value would turn both samples into 0x13; cutting off the low
  // byte leaves 0x12.
  EXPECT_EQ(PixelsOf(PngOf(Explicit(0, 16, 2, 1, {0x12AB, 0x12FF}))),
            (std::vector<uint32_t>{0xFF121212, 0xFF121212}));
  EXPECT_EQ(PixelsOf(PngOf(Explicit(6, 16, 1, 1, {0x12AB, 0x34FF, 0x5680, 0x7801}))),
            (std::vector<uint32_t>{0x78123456}));
}

TEST(PngConvert, PaletteTransparencyCoversOnlyTheEntriesItGives) {
  SampleImage image = Explicit(3, 8, 4, 1, {0, 1, 2, 3});
  image.palette = Palette(4);
  image.trns = Bytes{0x10, 0x20};
  // Two alpha bytes for four entries: entries 0 and 1 take 0x10 and 0x20, entries 2 and 3 stay
  // opaque.
  EXPECT_EQ(PixelsOf(PngOf(image)),
            (std::vector<uint32_t>{0x1001FF00, 0x2008FE03, 0xFF0FFD06, 0xFF16FC09}));
}

TEST(PngConvert, IndexBeyondThePaletteReadsBlack) {
  SampleImage image = Explicit(3, 4, 3, 1, {1, 2, 9});
  image.palette = Palette(2);
  EXPECT_EQ(PixelsOf(PngOf(image)), (std::vector<uint32_t>{0xFF08FE03, 0xFF000000, 0xFF000000}));
  // Alpha is looked up by index even where the palette has no colour: index 2 takes 0x40 and index
  // 9 takes 0x50, both still black.
  image.trns = Bytes{255, 255, 0x40, 255, 255, 255, 255, 255, 255, 0x50};
  EXPECT_EQ(PixelsOf(PngOf(image)), (std::vector<uint32_t>{0xFF08FE03, 0x40000000, 0x50000000}));
}

TEST(PngConvert, ColourKeysCompareWholeSixteenBitValues) {
  // 0x1235 shares the key's high byte and 0x1334 its low byte, so only a comparison made before
  // the cut to 8 bits picks the first pixel alone. The matching pixel loses its alpha but keeps
  // its colour.
  SampleImage grey = Explicit(0, 16, 3, 1, {0x1234, 0x1235, 0x1334});
  grey.trns = Bytes{0x12, 0x34};
  EXPECT_EQ(PixelsOf(PngOf(grey)), (std::vector<uint32_t>{0x00121212, 0xFF121212, 0xFF131313}));
  SampleImage rgb = Explicit(2, 16, 2, 1, {1, 2, 3, 1, 2, 4});
  rgb.trns = Bytes{0, 1, 0, 2, 0, 3};
  EXPECT_EQ(PixelsOf(PngOf(rgb)), (std::vector<uint32_t>{0x00000000, 0xFF000000}));
}

TEST(PngConvert, EightBitSamplesNeverMatchAKeyAbove255) {
  SampleImage grey = Explicit(0, 8, 2, 1, {0, 1});
  // The key is 256, whose low byte equals the first sample; cutting the key to a byte would
  // wrongly make that pixel transparent. The red key 257 below does the same for RGB.
  grey.trns = Bytes{1, 0};
  EXPECT_EQ(PixelsOf(PngOf(grey)), (std::vector<uint32_t>{0xFF000000, 0xFF010101}));
  SampleImage rgb = Explicit(2, 8, 2, 1, {1, 2, 3, 4, 5, 6});
  rgb.trns = Bytes{0, 1, 0, 2, 0, 3};
  EXPECT_EQ(PixelsOf(PngOf(rgb)), (std::vector<uint32_t>{0x00010203, 0xFF040506}));
  rgb.trns = Bytes{1, 1, 0, 2, 0, 3};
  EXPECT_EQ(PixelsOf(PngOf(rgb)), (std::vector<uint32_t>{0xFF010203, 0xFF040506}));
}

// Adam7 1 x 1: pass 1 alone has a row, so the data are one filter byte and one sample.
TEST(PngLayout, OnePixelAdam7ImageIsTwoBytes) {
  std::vector<FixtureChunk> chunks = {
      {"IHDR", HeaderData(1, 1, 8, 0, 1)}, {"IDAT", Deflate({0, 0x42})}, {"IEND", {}}};
  EXPECT_EQ(PixelsOf(WritePngBytes(chunks)), (std::vector<uint32_t>{0xFF424242}));
  // One byte too many or too few after inflating refuses the file; the length must fit the passes
  // exactly.
  chunks[1].data = Deflate({0, 0x42, 0});
  EXPECT_FALSE(Decode(WritePngBytes(chunks)));
  chunks[1].data = Deflate({0});
  EXPECT_FALSE(Decode(WritePngBytes(chunks)));
}

TEST(PngLayout, ImageDataIsJoinedAcrossOtherChunks) {
  SampleImage image = ImageOf(Named("rgba8"), 5);
  std::vector<FixtureChunk> chunks = ChunksOf(image);
  // Copied first, because the next line overwrites the chunk it came from. The stream is then
  // dealt out as 3 bytes, the middle, nothing and the last byte, with a text chunk and an unknown
  // ancillary chunk between.
  const Bytes whole = chunks[1].data;
  chunks[1].data.assign(whole.begin(), whole.begin() + 3);
  chunks.insert(chunks.begin() + 2, {{"tEXt", {'k', 0, 'v'}},
                                     {"IDAT", Bytes(whole.begin() + 3, whole.end() - 1)},
                                     {"zzZz", {1, 2, 3}},
                                     {"IDAT", {}},
                                     {"IDAT", Bytes(whole.end() - 1, whole.end())}});
  EXPECT_EQ(PixelsOf(WritePngBytes(chunks)), ExpectedPixels(image));
}

TEST(PngLayout, WellFormedChunksAfterIendAreReadOn) {
  SampleImage image = ImageOf(Named("grey8"), 4);
  std::vector<FixtureChunk> chunks = ChunksOf(image);
  chunks.push_back({"tEXt", {'a'}});
  chunks.push_back({"IEND", {}});
  EXPECT_EQ(PixelsOf(WritePngBytes(chunks)), ExpectedPixels(image));
}

// Outside palette images PLTE is not looked at, however odd it is.
TEST(PngLayout, PlteIsIgnoredOutsidePaletteImages) {
  SampleImage image = ImageOf(Named("rgb8"), 6);
  // As a palette this would be malformed: 1000 is not a multiple of 3 and exceeds the 768 bytes of
  // 256 entries.
  image.palette = Bytes(1000, 9);
  EXPECT_EQ(PixelsOf(PngOf(image)), ExpectedPixels(image));
}

TEST(PngLayout, FirstPlteAndTrnsCount) {
  SampleImage image = Explicit(3, 8, 2, 1, {0, 1});
  image.palette = Palette(2);
  std::vector<FixtureChunk> chunks = ChunksOf(image);
  // The extra chunks go in after the real PLTE. The second PLTE holds 257 entries, one over the
  // limit, and the second tRNS would make both pixels transparent, so using either would change
  // the result.
  chunks.insert(chunks.begin() + 2,
                {{"tRNS", {0x33}}, {"PLTE", Bytes(771, 1)}, {"tRNS", Bytes(300, 0)}});
  EXPECT_EQ(PixelsOf(WritePngBytes(chunks)), (std::vector<uint32_t>{0x3301FF00, 0xFF08FE03}));
}

TEST(PngLayout, EmptyPaletteAndEmptyTrnsAreAllowed) {
  SampleImage image = Explicit(3, 1, 2, 1, {0, 1});
  std::vector<FixtureChunk> chunks = ChunksOf(image);
  // Two bytes do not complete one entry, so the palette is empty and both indices read opaque
  // black.
  chunks.insert(chunks.begin() + 1, {{"PLTE", {1, 2}}, {"tRNS", {}}});
  EXPECT_EQ(PixelsOf(WritePngBytes(chunks)), (std::vector<uint32_t>{0xFF000000, 0xFF000000}));
}

// Long runs of zeros inflate about 1029 times; the decoder's refusal of sizes
// no stream could reach must leave such a file alone.
TEST(PngLayout, FilesNearDeflatesHighestRatioDecode) {
  const uint32_t side = 4000;
  const Bytes packed = Deflate(Bytes(size_t{side} * (side + 1), 0));
  // The data are 4000 rows of a filter byte and 4000 samples, 16,004,000 bytes; this makes sure
  // they really pack more than 1000 to 1, or the test would prove nothing.
  ASSERT_GT(size_t{side} * (side + 1), 1000 * packed.size());
  const Image image = Decode(
      WritePngBytes({{"IHDR", HeaderData(side, side, 8, 0, 0)}, {"IDAT", packed}, {"IEND", {}}}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels.size(), size_t{side} * side);
  EXPECT_TRUE(std::all_of(image->pixels.begin(), image->pixels.end(),
                          [](uint32_t p) { return p == 0xFF000000; }));
}

std::string WriteTemp(const std::string& name, const Bytes& bytes) {
  std::string path = ::testing::TempDir() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // If the file cannot be opened, the path is returned all the same and the caller's check on
  // LoadPng has to show it.
  if (!f) return path;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

TEST(LoadPng, ReadsTheWholeFile) {
  SampleImage image = ImageOf(Named("rgba8_adam7"), 8);
  const Image loaded = LoadPng(WriteTemp("tarvel_png_whole.png", PngOf(image)));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixels, ExpectedPixels(image));
}

TEST(LoadPng, MissingEmptyOrShortFilesGiveNoImage) {
  EXPECT_FALSE(LoadPng(::testing::TempDir() + "tarvel_png_absent.png"));
  // The path here is a directory, not a file.
  EXPECT_FALSE(LoadPng(::testing::TempDir()));
  EXPECT_FALSE(LoadPng(WriteTemp("tarvel_png_empty.png", {})));
  Bytes cut = PngOf(ImageOf(Named("grey8"), 1));
  // A chunk ends with its CRC, so the lost byte leaves the last CRC incomplete although the image
  // data are whole.
  cut.pop_back();
  EXPECT_FALSE(LoadPng(WriteTemp("tarvel_png_cut.png", cut)));
}

}  // namespace
}  // namespace tarvel
