#include "platform/leb128.h"

namespace tarvel {

void PutLeb128(std::vector<uint8_t>& out, uint64_t v) {
  for (; v >= 0x80; v >>= 7)
    out.push_back(static_cast<uint8_t>(v | 0x80));
  out.push_back(static_cast<uint8_t>(v));
}

bool GetLeb128(std::span<const uint8_t> in, size_t& at, uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 64 && at < in.size(); shift += 7) {
    const uint8_t b = in[at++];
    const bool last = !(b & 0x80);
    // A zero byte ending a longer number, or a tenth byte beyond the 64th bit.
    if ((last && b == 0 && shift > 0) || (shift == 63 && b > 1)) return false;
    v |= uint64_t{b & 0x7Fu} << shift;
    if (last) return true;
  }
  return false;
}

}  // namespace tarvel
