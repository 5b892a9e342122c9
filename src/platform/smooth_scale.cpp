#include "platform/smooth_scale.h"

#include <algorithm>

namespace tarvel {

namespace {

// a and b mixed with b weighted w of 256, two channels at a time.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t redBlue = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
  uint32_t green = ((a & 0xFF00) * (256 - w) + (b & 0xFF00) * w) >> 8;
  return (redBlue & 0xFF00FF) | (green & 0xFF00);
}

}  // namespace

Taps MakeTaps(int destinationLength, int sourceLength) {
  Taps taps;
  taps.first.resize(destinationLength);
  taps.weight.resize(destinationLength);
  for (int d = 0; d < destinationLength; ++d) {
    // In 1/256ths of a source pixel, kept inside the source.
    long long at = ((2LL * d + 1) * sourceLength * 256) / (2LL * destinationLength) - 128;
    at = std::clamp(at, 0LL, (sourceLength - 1) * 256LL);
    taps.first[d] = static_cast<int>(at >> 8);
    taps.weight[d] = static_cast<int>(at & 0xFF);
  }
  return taps;
}

void TouchedRange(const Taps& taps, int from, int to, int& low, int& high) {
  // A destination pixel reads its first source pixel and the one after it;
  // both grow with d, so the pixels that touch [from, to) are one run.
  auto reads = [&](int d) { return taps.first[d] + 1 >= from && taps.first[d] < to; };
  int n = static_cast<int>(taps.first.size());
  low = 0;
  while (low < n && !reads(low)) {
    ++low;
  }
  high = low;
  while (high < n && reads(high)) {
    ++high;
  }
}

void BlendRow(const uint32_t* upper, const uint32_t* lower, int rowWeight, const Taps& across,
              int low, int high, uint32_t* out) {
  for (int d = low; d < high; ++d) {
    int x = across.first[d];
    int next = x + (across.weight[d] > 0 ? 1 : 0);
    auto w = static_cast<uint32_t>(across.weight[d]);
    uint32_t top = Mix(upper[x], upper[next], w);
    uint32_t bottom = Mix(lower[x], lower[next], w);
    out[d - low] = Mix(top, bottom, static_cast<uint32_t>(rowWeight));
  }
}

}  // namespace tarvel
