// Bilinear scaling of the frame between whole scales, in integers, that can
// redraw only the part of the picture a changed rectangle of the frame reaches.
#pragma once

#include <cstdint>
#include <vector>

namespace tarvel {

// For each destination pixel along one axis: the source pixel it starts from
// and the weight, 0 to 255, of the source pixel after it. Pixel centres line
// up: destination d samples source (d + 0.5) * source / destination - 0.5.
struct Taps {
  std::vector<int> first;
  std::vector<int> weight;
};
Taps MakeTaps(int destinationLength, int sourceLength);

// The destination pixels [low, high) that read any source pixel in [from, to).
void TouchedRange(const Taps& taps, int from, int to, int& low, int& high);

// Destination pixels [low, high) of one row, blended from two source rows
// with the lower one weighted rowWeight (0 to 255). Pixels are 0x..RRGGBB.
void BlendRow(const uint32_t* upper, const uint32_t* lower, int rowWeight, const Taps& across,
              int low, int high, uint32_t* out);

}  // namespace tarvel
