/*
 * Runs one table of doubles through both rounding functions, which part ways only at an exact
 * half, and pins kOutOfRange as the shared answer for NaN and for results outside 32 bits.
 */
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tarvel {
namespace {

TEST(RoundingTest, TiesToEvenAndHalvesAwayFromZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The range applies to the rounded result: 2147483647.4 still fits, but 2147483647.5 would
  // become 2147483648.
  struct Case {
    double value;
    int32_t even;
    int32_t away;
  } cases[] = {
      {1.5, 2, 2},
      {2.5, 2, 3},
      {-2.5, -2, -3},
      {0.5, 0, 1},
      {-0.5, 0, -1},
      {3.5, 4, 4},
      {2.4999, 2, 2},
      {-1.6, -2, -2},
      {10.5, 10, 11},
      {-2147483648.4, INT32_MIN, INT32_MIN},
      {2147483647.4, 2147483647, 2147483647},
      {2147483647.5, kOutOfRange, kOutOfRange},
      {1e20, kOutOfRange, kOutOfRange},
      {-1e20, kOutOfRange, kOutOfRange},
      {nan, kOutOfRange, kOutOfRange},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundEven(c.value), c.even) << c.value;
    EXPECT_EQ(RoundAway(c.value), c.away) << c.value;
  }
}

}  // namespace
}  // namespace tarvel
