/*
 * Turns numbers into strings; the longest %.16g result, 23 characters, fits the buffer.
 */
#include "core/number_text.h"

#include <cstdio>

namespace tarvel {

std::string IntText(int64_t value) {
  return std::to_string(value);
}

std::string DoubleText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.16g", value);
  return text;
}

}  // namespace tarvel
