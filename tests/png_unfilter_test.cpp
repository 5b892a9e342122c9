// The row filters on their own: the Paeth ties, and every filter at every
// pixel size against a byte-at-a-time reference over rows long and short.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "gfx/png_decoder.h"

namespace tarvel {
namespace {

using Row = std::vector<uint8_t>;

// With one byte per pixel and the previous row {c, b}, a row {a - c, 0}
// unfilters to {a, predictor(a, b, c)}: Paeth of the first byte is b.
int PaethOf(int a, int b, int c) {
  const uint8_t prev[2] = {uint8_t(c), uint8_t(b)};
  uint8_t row[2] = {uint8_t(a - c), 0};
  UnfilterRow(4, row, prev, 2, 1);
  EXPECT_EQ(row[0], a);
  return row[1];
}

TEST(PngUnfilter, PaethTiesGoToAThenB) {
  struct Case {
    int a, b, c, expected;
  } cases[] = {
      {7, 7, 7, 7},                              // a = b = c
      {30, 30, 10, 30},                          // pa = pb < pc
      {110, 80, 100, 80},                        // pb = pc < pa: b, not c
      {80, 110, 100, 80},                        // pa = pc < pb: a, not c
      {100, 100, 200, 100}, {200, 10, 20, 200},  // pa smallest
      {10, 250, 5, 250},                         // pb smallest, p beyond a byte
      {255, 0, 255, 0},                          // pb smallest, p = 0
      {50, 60, 55, 55},                          // pc smallest
  };
  for (const Case& k : cases) {
    EXPECT_EQ(PaethOf(k.a, k.b, k.c), k.expected) << k.a << " " << k.b << " " << k.c;
  }
}

uint8_t Predict(int filter, int a, int b, int c) {
  switch (filter) {
    case 1:
      return uint8_t(a);
    case 2:
      return uint8_t(b);
    case 3:
      return uint8_t((a + b) / 2);
    case 4: {
      const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
    }
    default:
      return 0;
  }
}

// The rule byte by byte: a and c are 0 left of the first pixel, b and c in the first row.
Row Reference(int filter, Row row, const Row* prev, size_t bpp) {
  for (size_t i = 0; i < row.size(); ++i) {
    const int a = i >= bpp ? row[i - bpp] : 0;
    const int b = prev ? (*prev)[i] : 0;
    const int c = prev && i >= bpp ? (*prev)[i - bpp] : 0;
    row[i] = uint8_t(row[i] + Predict(filter, a, b, c));
  }
  return row;
}

TEST(PngUnfilter, EveryFilterAndPixelSizeMatchesTheByteRule) {
  std::mt19937 gen(7);
  for (size_t bpp : {1, 2, 3, 4, 6, 8}) {
    for (size_t pixels : {0, 1, 2, 3, 5, 8, 15, 16, 17, 31, 64, 333}) {
      const size_t length = pixels * bpp;
      Row row(length), prev(length);
      for (uint8_t& v : row)
        v = uint8_t(gen() % 4 ? gen() : 0);
      for (uint8_t& v : prev)
        v = uint8_t(gen() % 4 ? gen() : 255);
      for (int filter = 0; filter <= 4; ++filter) {
        for (bool first : {true, false}) {
          Row ours = row;
          UnfilterRow(uint8_t(filter), ours.data(), first ? nullptr : prev.data(), length,
                      int(bpp));
          EXPECT_EQ(ours, Reference(filter, row, first ? nullptr : &prev, bpp))
              << "filter " << filter << " bpp " << bpp << " pixels " << pixels
              << (first ? " first row" : "");
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarvel
