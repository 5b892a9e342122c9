/*
 * Checks the seeded generator against std::mt19937. The seed test reads the state words directly;
 * the two draw tests copy them into an oracle and step both together. The copy must be taken after
 * seeding and before the first draw, or the sequences part.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <sstream>

namespace tarvel {
namespace {

// The library's generator, loaded with our seeded state, is the oracle for
// the recurrence and the tempering.
std::mt19937 OracleFromState(const RandomState& rng) {
  std::stringstream words;
  for (uint32_t w : rng.words)
    words << w << ' ';
  std::mt19937 oracle;
  words >> oracle;
  return oracle;
}

TEST(RandomTest, SeedingTakesTheLowWordOfTheTruncatedSeed) {
  RandomState rng;
  // The whole part is kept modulo 2^32: -1 wraps to 0xFFFFFFFF, 4294967301 leaves 5, and NaN
  // counts as 0.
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
    SeedRandom(rng, c.seed);
    EXPECT_EQ(rng.words[0], c.word0) << c.seed;
    EXPECT_EQ(rng.words[1], c.word0 * 1664525u + 1013904223u) << c.seed;
    EXPECT_EQ(rng.words[623], rng.words[622] * 1664525u + 1013904223u) << c.seed;
  }
}

TEST(RandomTest, DrawsFollowTheTwisterAcrossSeveralRegenerations) {
  RandomState rng;
  for (double seed : {0.0, 1766275200.25, 12345.0}) {
    SeedRandom(rng, seed);
    std::mt19937 oracle = OracleFromState(rng);
    // 2000 draws are three blocks of 624 and 128 more, so the next seeding must also drop a partly
    // used block.
    for (int i = 0; i < 2000; ++i) {
      double draw = Random(rng);
      ASSERT_EQ(draw, static_cast<double>(oracle()) / 4294967296.0)
          << "seed " << seed << " draw " << i;
      ASSERT_GE(draw, 0.0);
      ASSERT_LT(draw, 1.0);
    }
  }
}

TEST(RandomTest, WholeNumbersAreOnePlusTheWholePartOfNTimesADraw) {
  RandomState rng;
  SeedRandom(rng, 99);
  std::mt19937 oracle = OracleFromState(rng);
  for (int i = 0; i < 1000; ++i) {
    // A draw of 0.5 gives 1 + 3 = 4; draws stay below 1, so 7 is the highest.
    int32_t expected = 1 + static_cast<int32_t>(7 * (static_cast<double>(oracle()) / 4294967296.0));
    int32_t got = RandomInt(rng, 7);
    ASSERT_EQ(got, expected);
    ASSERT_TRUE(got >= 1 && got <= 7);
  }
}

}  // namespace
}  // namespace tarvel
