// The lengths of the replay files: every number reads from its shortest
// LEB128 form only, and writes back to the same bytes.
#include "core/byte_stream.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(ByteStreamTest, OnlyTheShortestEncodingOfALengthReads) {
  const struct {
    std::vector<uint8_t> bytes;
    bool reads;
    uint64_t value;
  } cases[] = {
      {{0x00}, true, 0},
      {{0x7F}, true, 127},
      {{0x80, 0x01}, true, 128},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, true, UINT64_MAX},
      {{0x80, 0x00}, false, 0},                                                  // 0 in two bytes
      {{0xFF, 0x80, 0x00}, false, 0},                                            // 127 in three
      {{0x85, 0x80, 0x80, 0x80, 0x00}, false, 0},                                // 5 in five
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}, false, 0},  // 2^64 and more
      {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, false, 0},
      {{0x80}, false, 0},  // cut short
      {{}, false, 0},
  };
  for (const auto& c : cases) {
    const std::string shown = ::testing::PrintToString(c.bytes);
    ByteReader in{c.bytes};
    const uint64_t value = in.Length();
    EXPECT_EQ(in.ok, c.reads) << shown;
    if (!c.reads) continue;
    EXPECT_EQ(value, c.value) << shown;
    EXPECT_TRUE(in.AtEnd()) << shown;
    ByteWriter out;
    out.Length(value);
    EXPECT_EQ(out.bytes, c.bytes) << shown;
  }
}

// A block whose length is over-long does not read, and the reader stays failed.
TEST(ByteStreamTest, ABlockBehindAnOverLongLengthIsRefused) {
  const std::vector<uint8_t> bytes = {0x82, 0x00, 'a', 'b', 0x01, 'c'};
  ByteReader in{bytes};
  EXPECT_TRUE(in.Block(16).empty());
  EXPECT_FALSE(in.ok);
  EXPECT_TRUE(in.Text(16).empty());
  EXPECT_FALSE(in.ok);
}

}  // namespace
}  // namespace tarvel
