// The two rules for turning a double into an integer. Ties to even is the
// default; screen coordinates round halves away from zero.
#pragma once

#include <cstdint>

namespace tarvel {

// The value for a double outside the 32-bit range (or not a number): the same
// as the stored tables use, and reached without an out-of-range cast.
constexpr int32_t kOutOfRange = INT32_MIN;

int32_t RoundEven(double value);
int32_t RoundAway(double value);

}  // namespace tarvel
