#include "core/rounding.h"

#include <cmath>

namespace tarvel {

namespace {

bool InRange(double rounded) {
  return rounded >= -2147483648.0 && rounded <= 2147483647.0;
}

}  // namespace

int32_t RoundEven(double value) {
  double r = std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
  return InRange(r) ? static_cast<int32_t>(r) : kOutOfRange;
}

int32_t RoundAway(double value) {
  double r = std::round(value);
  return InRange(r) ? static_cast<int32_t>(r) : kOutOfRange;
}

}  // namespace tarvel
