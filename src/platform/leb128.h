// Unsigned LEB128 (seven bits a byte, low first), the lengths and counts of
// the replay files and of the seam's stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvel {

void PutLeb128(std::vector<uint8_t>& out, uint64_t v);
// Reads the number at `at` and moves past it. Only the shortest encoding
// reads, so every number has one form and what is read writes back byte for
// byte: false for a longer one, one beyond 64 bits, or one cut short.
bool GetLeb128(std::span<const uint8_t> in, size_t& at, uint64_t& v);

}  // namespace tarvel
