/*
 * Checks the numeric helpers against known answers: seeding, random draws, rounding to int32 and
 * number text. The random tests share the global Rng, so each reseeds it before use and compares
 * its draws with a standard generator given the same words. The rounding and text tests walk
 * tables of edge values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include "core/number_text.h"
#include "core/random.h"
#include "core/rounding.h"

namespace tarvel {
namespace {

// The library's generator, loaded with our seeded state, is the oracle for
// the recurrence and the tempering.
std::mt19937 OracleFromState() {
  // Only the words are copied, not how far Random has read into them, so call this straight after
  // SeedRandom and before any draw.
  std::stringstream words;
  for (uint32_t w : Rng.words)
    words << w << ' ';
  std::mt19937 oracle;
  words >> oracle;
  return oracle;
}

// The fraction is dropped first, then the low 32 bits are kept: 4294967301 leaves 5, and -1 wraps
// to 0xFFFFFFFF. NaN seeds as 0.
TEST(RandomTest, SeedingTakesTheLowWordOfTheTruncatedSeed) {
  struct Case {
    double seed;
    uint32_t word0;
  } cases[] = {
      {0, 0},
      {1766275200.999, 1766275200u},
      {-1, 0xFFFFFFFFu},
      {4294967296.0 + 5, 5},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SeedRandom(c.seed);
    EXPECT_EQ(Rng.words[0], c.word0) << c.seed;
    EXPECT_EQ(Rng.words[1], c.word0 * 1664525u + 1013904223u) << c.seed;
    EXPECT_EQ(Rng.words[623], Rng.words[622] * 1664525u + 1013904223u) << c.seed;
  }
}

TEST(RandomTest, DrawsFollowTheTwisterAcrossSeveralRegenerations) {
  for (double seed : {0.0, 1766275200.25, 12345.0}) {
    SeedRandom(seed);
    std::mt19937 oracle = OracleFromState();
    // The state holds 624 words, so 2000 draws use up three full blocks and enter a fourth.
    for (int i = 0; i < 2000; ++i) {
      double draw = Random();
      // Exact comparison is sound here, as a 32-bit integer divided by 2^32 fits a double without
      // rounding.
      ASSERT_EQ(draw, oracle() / 4294967296.0) << "seed " << seed << " draw " << i;
      ASSERT_GE(draw, 0.0);
      ASSERT_LT(draw, 1.0);
    }
  }
}

TEST(RandomTest, WholeNumbersAreOnePlusTheWholePartOfNTimesADraw) {
  SeedRandom(99);
  std::mt19937 oracle = OracleFromState();
  for (int i = 0; i < 1000; ++i) {
    // A draw of 0.5 gives 7 * 0.5 = 3.5, cut to 3, plus 1 is 4; draws stay below 1, so 7 is the
    // most.
    int32_t expected = 1 + static_cast<int32_t>(7 * (oracle() / 4294967296.0));
    int32_t got = RandomInt(7);
    ASSERT_EQ(got, expected);
    ASSERT_TRUE(got >= 1 && got <= 7);
  }
}

// The range is judged after rounding: 2147483647.4 still fits, while 2147483647.5 goes up to
// 2147483648 under both rules and yields kOutOfRange.
TEST(RoundingTest, TiesToEvenAndHalvesAwayFromZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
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

// Text keeps at most 16 significant digits, which hides the error in 0.1 + 0.2; 1e16 would need 17
// and so turns to an exponent.
TEST(NumberTextTest, IntegersAndDoubles) {
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(-42), "-42");
  EXPECT_EQ(IntText(INT32_MIN), "-2147483648");
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.3"},
      {1e-05, "1e-05"},
      {0.0001, "0.0001"},
      {0.15, "0.15"},
      {2.5, "2.5"},
      {100, "100"},
      {-0.75, "-0.75"},
      {1234567890123456.0, "1234567890123456"},
      {1e16, "1e+16"},
      {123.456e20, "1.23456e+22"},
      {1.0 / 3, "0.3333333333333333"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DoubleText(c.value), c.text);
}

}  // namespace
}  // namespace tarvel
