// Numbers as the game shows them in the HUD, the results and the tables.
#pragma once

#include <cstdint>
#include <string>

namespace tarvel {

std::string IntText(int64_t value);
// 16 significant digits, trailing zeros dropped, exponent form below 1e-4 and from 1e16.
std::string DoubleText(double value);

}  // namespace tarvel
