#include "core/random.h"

#include <cmath>

namespace tarvel {

namespace {

constexpr int kN = 624;
constexpr int kM = 397;

uint32_t LowWord(double seed) {
  // The low 32 bits of the truncated seed, for any finite value and without
  // an out-of-range cast: reduce modulo 2^32 in floating point first.
  if (!std::isfinite(seed)) return 0;
  double reduced = std::fmod(std::trunc(seed), 4294967296.0);
  if (reduced < 0) reduced += 4294967296.0;
  return static_cast<uint32_t>(reduced);
}

void Regenerate(RandomState& s) {
  for (int i = 0; i < kN; ++i) {
    uint32_t y = (s.words[i] & 0x80000000u) | (s.words[(i + 1) % kN] & 0x7FFFFFFFu);
    uint32_t v = s.words[(i + kM) % kN] ^ (y >> 1);
    if (y & 1u) v ^= 0x9908B0DFu;
    s.words[i] = v;
  }
  s.next = 0;
}

}  // namespace

void SeedRandom(RandomState& rng, double seed) {
  rng.words[0] = LowWord(seed);
  for (int i = 1; i < kN; ++i)
    rng.words[i] = rng.words[i - 1] * 1664525u + 1013904223u;
  rng.next = kN;
}

double Random(RandomState& rng) {
  if (rng.next >= kN) Regenerate(rng);
  uint32_t y = rng.words[rng.next++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y / 4294967296.0;
}

int32_t RandomInt(RandomState& rng, int32_t n) {
  return 1 + static_cast<int32_t>(n * Random(rng));
}

}  // namespace tarvel
