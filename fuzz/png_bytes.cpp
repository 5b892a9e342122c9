/*
 * Packs image rows into a PNG chunk and rewrites chunk CRCs in place, so changed bytes still match
 * their checksums.
 */
#include "png_bytes.h"

#include <zlib.h>

namespace tarvel::fuzz {

namespace {

uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

void PutBe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

bool AppendImageData(Bytes& out, const uint8_t* data, size_t size) {
  // An upper bound; compress2 replaces it with the real size.
  uLongf packedSize = compressBound(size);
  Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, data, size, 1) != Z_OK) return false;
  AppendPngChunk(out, "IDAT", packed.data(), packedSize);
  return true;
}

bool FixCrcs(Bytes& bytes) {
  bool changed = false;
  // Starts after the 8-byte signature. A chunk is 12 bytes plus its data, so an empty first one
  // moves at to 20.
  for (size_t at = 8; bytes.size() >= 12 && at <= bytes.size() - 12;) {
    const size_t length = Be32(&bytes[at]);
    // A length past the end stops the walk, leaving the rest unchanged.
    if (length > bytes.size() - 12 - at) break;
    uint8_t* crc = &bytes[at + 8 + length];
    const uint32_t right = ChunkCrc(&bytes[at + 4], length);
    changed |= Be32(crc) != right;
    PutBe32(crc, right);
    at += 12 + length;
  }
  return changed;
}

}  // namespace tarvel::fuzz
