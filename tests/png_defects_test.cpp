// Every defect the decoder must refuse, each made from a file that decodes
// until that one defect is put in.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "gfx/png.h"
#include "support/png_fixture.h"

namespace tarvel {
namespace {

// A refused file gives an Image that tests false. For empty bytes, data() may be null, with a size
// of 0.
Image Decode(const Bytes& bytes) {
  return DecodePng(bytes.data(), bytes.size());
}

using Chunks = std::vector<FixtureChunk>;

// Small enough to count bytes by hand, with as many rows as PNG has filter types. The palette's 12
// bytes are 4 entries, all that a 2-bit index can reach, so no pixel points past it.
SampleImage Base(uint8_t colourType, uint8_t depth, uint8_t interlace) {
  SampleImage image;
  image.width = 6;
  image.height = 5;
  image.colourType = colourType;
  image.depth = depth;
  image.interlace = interlace;
  image.filters = {0, 1, 2, 3, 4};
  if (colourType == 3) image.palette = Bytes(12, 0x80);
  FillRandom(image, 11);
  return image;
}
// Each row is a filter byte and 6 samples, 7 bytes in all; filter_255_last_row counts on that.
SampleImage Grey() {
  return Base(0, 8, 0);
}
SampleImage Rgb() {
  return Base(2, 8, 0);
}
SampleImage Palette() {
  return Base(3, 2, 0);
}
SampleImage GreyAlpha() {
  return Base(4, 8, 0);
}
SampleImage RgbaAdam7() {
  return Base(6, 8, 1);
}

// Gives the first match. A type that is absent ends the program, so a defect can't silently be put
// in the wrong place.
size_t Find(const Chunks& chunks, const std::string& type) {
  for (size_t i = 0; i < chunks.size(); ++i) {
    if (chunks[i].type == type) return i;
  }
  std::abort();
}

// The new chunk takes position at: 0 is before IHDR, 1 right after it, and size() - 1 just before
// the last chunk.
void Insert(Chunks& chunks, size_t at, FixtureChunk c) {
  chunks.insert(chunks.begin() + static_cast<long>(at), std::move(c));
}

// The image data re-made from scanlines that the test has changed.
void Rescan(const SampleImage& image, Chunks& chunks, const std::function<void(Bytes&)>& change) {
  // Deflating again gives a valid stream with a matching checksum, so the decoder gets as far as
  // the scanlines before it meets the defect.
  Bytes raw = Scanlines(image);
  change(raw);
  chunks[Find(chunks, "IDAT")].data = Deflate(raw);
}

void SetBe32(Bytes& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Each entry sets one of the two functions. breakChunks changes the chunks before they are
// written, so lengths and CRCs follow the change unless badCrc is set; breakBytes damages the
// finished file, where nothing is recomputed.
struct Defect {
  const char* name;
  SampleImage (*image)();
  std::function<void(const SampleImage&, Chunks&)> breakChunks = nullptr;
  std::function<void(Bytes&)> breakBytes = nullptr;
};

// Offsets used by the byte defects: the signature takes 8 bytes and IHDR 25, so the next chunk's
// length is at 33. IEND is the last 12 bytes: length, type and CRC of 4 each, so cutting 6 leaves
// half its type. With the length 0xFFFFFFF8, data starting at 41 would end at 33 again in 32-bit
// arithmetic.
const Defect kDefects[] = {
    {"empty_file", Grey, nullptr, [](Bytes& b) { b.clear(); }},
    {"file_of_48_bytes", Grey, nullptr, [](Bytes& b) { b.resize(48); }},
    {"iend_cut_short", Grey, nullptr, [](Bytes& b) { b.erase(b.end() - 1, b.end()); }},
    {"iend_without_crc", Grey, nullptr, [](Bytes& b) { b.erase(b.end() - 4, b.end()); }},
    {"iend_length_and_half_its_type", Grey, nullptr,
     [](Bytes& b) { b.erase(b.end() - 6, b.end()); }},
    {"iend_longer_than_the_file", Grey, nullptr, [](Bytes& b) { SetBe32(b, b.size() - 12, 1); }},
    {"idat_length_wraps_offsets", Grey, nullptr, [](Bytes& b) { SetBe32(b, 33, 0xFFFFFFF8); }},
    {"bad_crc_ihdr", Grey, [](const SampleImage&, Chunks& c) { c[0].badCrc = true; }},
    {"bad_crc_idat", Grey, [](const SampleImage&, Chunks& c) { c[Find(c, "IDAT")].badCrc = true; }},
    {"bad_crc_iend", Grey, [](const SampleImage&, Chunks& c) { c.back().badCrc = true; }},
    {"bad_crc_text", Grey,
     [](const SampleImage&, Chunks& c) {
       Insert(c, 1, {"tEXt", {'k', 0, 'v'}, true});
     }},
    {"bad_crc_unknown_after_idat", Rgb,
     [](const SampleImage&, Chunks& c) {
       // The lower-case first letter marks the chunk as one a decoder may skip, so the CRC is all
       // that is wrong with it.
       Insert(c, c.size() - 1, {"prVt", {}, true});
     }},
    {"bad_crc_unused_plte", Rgb,
     [](const SampleImage&, Chunks& c) {
       // An RGB image may carry a palette it doesn't need; two entries here.
       Insert(c, 1, {"PLTE", Bytes(6, 1), true});
     }},
    {"two_chunks", Grey,
     [](const SampleImage&, Chunks& c) {
       // The 20 bytes bring the file to 65, above the 57 of a file with an empty IDAT, so a check
       // of the length alone doesn't settle it.
       c = {c[0], {"IEND", Bytes(20, 0)}};
     }},
    {"no_iend", Grey,
     [](const SampleImage&, Chunks& c) {
       c.back() = {"tEXt", {'a'}};
     }},
    {"chunk_after_iend", Grey,
     [](const SampleImage&, Chunks& c) {
       c.push_back({"tEXt", {'a'}});
     }},
    {"garbage_after_iend", Grey, nullptr,
     [](Bytes& b) {
       // Too few for a chunk, which takes 12 bytes even when empty. The 12 zeros of the next
       // defect do have the size of one.
       b.insert(b.end(), {1, 2, 3, 4, 5});
     }},
    {"zeros_after_iend", Grey, nullptr, [](Bytes& b) { b.insert(b.end(), 12, 0); }},
    {"ihdr_not_first", Grey,
     [](const SampleImage&, Chunks& c) {
       Insert(c, 0, {"tEXt", {'a', 0}});
     }},
    {"ihdr_12_bytes", Grey, [](const SampleImage&, Chunks& c) { c[0].data.pop_back(); }},
    {"ihdr_14_bytes", Grey, [](const SampleImage&, Chunks& c) { c[0].data.push_back(0); }},
    {"no_idat", Grey,
     [](const SampleImage&, Chunks& c) {
       c.erase(c.begin() + static_cast<long>(Find(c, "IDAT")));
       // Keeps the file from being refused merely for being short.
       Insert(c, 1, {"tEXt", Bytes(30, 'x')});
     }},
    {"idat_empty", Grey,
     [](const SampleImage&, Chunks& c) {
       // Cleared before the second IDAT goes in, as Find would then give the new one. The text
       // lands ahead of both, so the two stay adjacent as PNG demands.
       c[Find(c, "IDAT")].data.clear();
       Insert(c, 1, {"IDAT", {}});
       Insert(c, 1, {"tEXt", Bytes(30, 'x')});
     }},
    {"idat_not_zlib", Grey,
     [](const SampleImage&, Chunks& c) { c[Find(c, "IDAT")].data = Bytes(40, 0xA5); }},
    {"idat_bad_adler", Grey,
     [](const SampleImage&, Chunks& c) { c[Find(c, "IDAT")].data.back() ^= 1; }},
    {"idat_stream_cut", Grey,
     [](const SampleImage&, Chunks& c) {
       // Four bytes are the Adler-32 checksum; the fifth cuts into the deflate data itself.
       Bytes& d = c[Find(c, "IDAT")].data;
       d.erase(d.end() - 5, d.end());
     }},
    {"scanlines_one_byte_short", Grey,
     [](const SampleImage& i, Chunks& c) { Rescan(i, c, [](Bytes& raw) { raw.pop_back(); }); }},
    {"scanlines_one_byte_long", RgbaAdam7,
     [](const SampleImage& i, Chunks& c) { Rescan(i, c, [](Bytes& raw) { raw.push_back(0); }); }},
    {"palette_without_plte", Palette,
     [](const SampleImage&, Chunks& c) {
       c.erase(c.begin() + static_cast<long>(Find(c, "PLTE")));
     }},
    {"plte_of_257_entries", Palette,
     [](const SampleImage&, Chunks& c) { c[Find(c, "PLTE")].data = Bytes(771, 1); }},
    {"trns_grey_1_byte", Grey,
     [](const SampleImage&, Chunks& c) {
       // Grey takes exactly 2 bytes, one 16-bit sample; this defect and the next lie on either
       // side.
       Insert(c, 1, {"tRNS", {0}});
     }},
    {"trns_grey_3_bytes", Grey,
     [](const SampleImage&, Chunks& c) {
       Insert(c, 1, {"tRNS", {0, 0, 0}});
     }},
    {"trns_rgb_5_bytes", Rgb,
     [](const SampleImage&, Chunks& c) {
       // RGB takes three 16-bit samples, 6 bytes, again missed by one each way.
       Insert(c, 1, {"tRNS", Bytes(5, 0)});
     }},
    {"trns_rgb_7_bytes", Rgb,
     [](const SampleImage&, Chunks& c) {
       Insert(c, 1, {"tRNS", Bytes(7, 0)});
     }},
    {"trns_palette_257_bytes", Palette,
     [](const SampleImage&, Chunks& c) {
       // Position 2 is behind PLTE, where tRNS belongs, so its size is what fails.
       Insert(c, 2, {"tRNS", Bytes(257, 0)});
     }},
    {"trns_in_grey_alpha", GreyAlpha,
     [](const SampleImage&, Chunks& c) {
       // Two bytes would be right for plain grey; the alpha channel is what rules the chunk out.
       Insert(c, 1, {"tRNS", {0, 0}});
     }},
    {"trns_in_rgba", RgbaAdam7,
     [](const SampleImage&, Chunks& c) {
       Insert(c, 1, {"tRNS", {}});
     }},
    {"filter_5_first_row", Grey,
     [](const SampleImage& i, Chunks& c) { Rescan(i, c, [](Bytes& raw) { raw[0] = 5; }); }},
    {"filter_255_last_row", Grey,
     [](const SampleImage& i, Chunks& c) {
       // The last row's 7 bytes begin with its filter byte.
       Rescan(i, c, [](Bytes& raw) { raw[raw.size() - 7] = 255; });
     }},
    {"filter_5_in_pass_7", RgbaAdam7,
     [](const SampleImage& i, Chunks& c) {
       // Pass 7 comes last, rows 1 and 3 of 1 + 6 x 4 bytes: its second row starts 25 from the end.
       Rescan(i, c, [](Bytes& raw) { raw[raw.size() - 25] = 5; });
     }},
};

class PngDefectTest : public ::testing::TestWithParam<Defect> {};

// Decoding the untouched file first shows that the refusal comes from the defect and not from the
// fixture.
TEST_P(PngDefectTest, GivesNoImage) {
  const Defect& d = GetParam();
  const SampleImage image = d.image();
  Chunks chunks = ChunksOf(image);
  ASSERT_TRUE(Decode(WritePngBytes(chunks))) << "the file decodes before the defect";
  if (d.breakChunks) d.breakChunks(image, chunks);
  Bytes bytes = WritePngBytes(chunks);
  if (d.breakBytes) d.breakBytes(bytes);
  EXPECT_FALSE(Decode(bytes));
}

// The names become test names, so they must be unique and use just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Png, PngDefectTest, ::testing::ValuesIn(kDefects),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(PngDefects, EverySignatureByteCounts) {
  const Bytes good = PngOf(Grey());
  ASSERT_TRUE(Decode(good));
  for (size_t i = 0; i < 8; ++i) {
    Bytes bad = good;
    // Flipping a bit changes the byte whatever its value.
    bad[i] ^= 0x20;
    EXPECT_FALSE(Decode(bad)) << "byte " << i;
  }
}

// Initialisers follow this order, depth before colour type: {8, 2, 4, 2, 0, 0, 0} is 8 x 2 RGB at
// depth 4.
struct Header {
  uint32_t width, height;
  uint8_t depth, colourType, compression, filter, interlace;
};

// Colour types that PNG doesn't define count as one channel, so ZeroFile can still size their
// rows.
int ChannelsOf(uint8_t colourType) {
  return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
}

// A file whose scanlines (all zero, no interlace) fit the header as the
// row-size rule reads it, so only the header's own values can fail it.
Bytes ZeroFile(const Header& h) {
  // A filter byte, then each channel's bits rounded up to bytes: width 8 at depth 3 in grey gives
  // 1 + 3 = 4.
  const size_t row = 1 + (size_t{h.width} * h.depth + 7) / 8 * ChannelsOf(h.colourType);
  Chunks chunks = {{"IHDR", HeaderData(h.width, h.height, h.depth, h.colourType, h.interlace)},
                   {"IDAT", Deflate(Bytes(row * h.height, 0))},
                   {"IEND", {}}};
  // HeaderData takes no compression or filter method, so both are patched in before the CRC is
  // written.
  chunks[0].data[10] = h.compression;
  chunks[0].data[11] = h.filter;
  return WritePngBytes(chunks);
}

TEST(PngDefects, ForbiddenHeaderValues) {
  ASSERT_TRUE(Decode(ZeroFile({8, 2, 8, 0, 0, 0, 0})));
  // In order: depths that don't exist, depths the colour type doesn't allow, undefined colour
  // types, unknown methods, and a zero width or height.
  const Header kForbidden[] = {
      {8, 2, 3, 0, 0, 0, 0}, {8, 2, 32, 0, 0, 0, 0}, {8, 2, 0, 0, 0, 0, 0}, {8, 2, 1, 2, 0, 0, 0},
      {8, 2, 4, 2, 0, 0, 0}, {8, 2, 16, 3, 0, 0, 0}, {8, 2, 2, 4, 0, 0, 0}, {8, 2, 4, 6, 0, 0, 0},
      {8, 2, 8, 1, 0, 0, 0}, {8, 2, 8, 5, 0, 0, 0},  {8, 2, 8, 7, 0, 0, 0}, {8, 2, 8, 8, 0, 0, 0},
      {8, 2, 8, 0, 1, 0, 0}, {8, 2, 8, 0, 0, 1, 0},  {8, 2, 8, 0, 0, 0, 2}, {0, 2, 8, 0, 0, 0, 0},
      {8, 0, 8, 0, 0, 0, 0},
  };
  for (const Header& h : kForbidden) {
    EXPECT_FALSE(Decode(ZeroFile(h)))
        << "colour type " << int(h.colourType) << " depth " << int(h.depth) << " methods "
        << int(h.compression) << int(h.filter) << int(h.interlace) << " size " << h.width << "x"
        << h.height;
  }
}

// Zeros deflated piece by piece: a real stream for a huge image without a buffer of its size.
Bytes DeflateZeros(size_t count) {
  z_stream z{};
  deflateInit(&z, 1);
  Bytes in(1 << 20, 0), out;
  Bytes piece(1 << 16);
  for (size_t left = count;;) {
    const size_t now = std::min(left, in.size());
    left -= now;
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(now);
    // A full output piece may mean more is waiting, so deflate runs again until it leaves room; by
    // then it has taken all its input.
    do {
      z.next_out = piece.data();
      z.avail_out = static_cast<uInt>(piece.size());
      deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      out.insert(out.end(), piece.data(), z.next_out);
    } while (z.avail_out == 0);
    if (left == 0) break;
  }
  deflateEnd(&z);
  return out;
}

// 2^31 pixels do not fit the Image's signed width, though the data are all there.
TEST(PngDefects, WidthBeyondSigned32Bits) {
  // At 1 bit a pixel the row is 2^28 bytes and a filter byte, fed to deflate as 256 rounds of 1
  // MiB and one of a single byte.
  const uint32_t width = 0x80000000u;
  Chunks chunks = {
      {"IHDR", HeaderData(width, 1, 1, 0, 0)}, {"IDAT", DeflateZeros(1 + width / 8)}, {"IEND", {}}};
  EXPECT_FALSE(Decode(WritePngBytes(chunks)));
  chunks[0].data = HeaderData(1, width, 1, 0, 0);
  EXPECT_FALSE(Decode(WritePngBytes(chunks)));
}

// Sizes whose products overflow, or that no stream of this length can fill:
// refused before anything of their size is allocated.
TEST(PngDefects, HugeHeadersOverTinyData) {
  // The first size needs about 2^65 bytes, past 64 bits; 60000 x 60000 x 4 is 14.4 billion, past
  // 32 bits only.
  const Header kHuge[] = {
      {0x7FFFFFFF, 0x7FFFFFFF, 16, 6, 0, 0, 0}, {0x7FFFFFFF, 0x7FFFFFFF, 16, 6, 0, 0, 1},
      {0x7FFFFFFF, 0x7FFFFFFF, 1, 0, 0, 0, 1},  {60000, 60000, 8, 6, 0, 0, 0},
      {0x7FFFFFFF, 1, 16, 6, 0, 0, 0},
  };
  for (const Header& h : kHuge) {
    Chunks chunks = {{"IHDR", HeaderData(h.width, h.height, h.depth, h.colourType, h.interlace)},
                     {"IDAT", Deflate(Bytes(100, 0))},
                     {"IEND", {}}};
    EXPECT_FALSE(Decode(WritePngBytes(chunks))) << h.width << "x" << h.height;
  }
}

}  // namespace
}  // namespace tarvel
