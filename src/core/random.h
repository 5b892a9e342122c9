// The program's one random generator: MT19937 with the game's own seeding.
#pragma once

#include <array>
#include <cstdint>

namespace tarvel {

struct RandomState {
  std::array<uint32_t, 624> words{};
  int next = 624;  // 624: the next draw regenerates the whole state
  bool operator==(const RandomState&) const = default;
};

// Word 0 is the low 32 bits of the seed truncated to an integer.
void SeedRandom(RandomState& rng, double seed);
// The next tempered output divided by 2^32: a double in [0, 1).
double Random(RandomState& rng);
// 1 + the whole part of n times a draw.
int32_t RandomInt(RandomState& rng, int32_t n);

}  // namespace tarvel
