// The driver's own generator (SplitMix64): its draws depend on the seed alone,
// on every compiler and library, so a run is replayed from its seed.
#pragma once

#include <cstdint>

namespace tarvel {

class SoakRandom {
 public:
  explicit SoakRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // lo to hi, both included.
  int Between(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True in `percent` of the draws out of 100.
  bool Percent(double percent) { return static_cast<double>(Next() % 1000000) < percent * 1e4; }

 private:
  uint64_t state_;
};

}  // namespace tarvel
