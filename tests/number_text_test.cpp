/*
 * Compares the text of integers and doubles with exact strings, up to values that need an
 * exponent.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tarvel {
namespace {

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
  // Sixteen significant digits are the limit: 0.1 + 0.2 is 0.30000000000000004 with seventeen, yet
  // gives 0.3.
  for (const auto& c : cases)
    EXPECT_EQ(DoubleText(c.value), c.text);
}

}  // namespace
}  // namespace tarvel
