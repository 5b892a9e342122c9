/*
 * Assembles the byte framing of a PNG in a growing vector: the signature, then chunks that
 * AppendPngChunk closes with a checksum from ChunkCrc.
 */
#include "common/png_chunk.h"

#include <zlib.h>

namespace tarvel {

std::vector<uint8_t> PngSignature() {
  return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

// The value 13 is appended as 0, 0, 0, 13.
void AppendBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t ChunkCrc(const uint8_t* type, size_t dataLength) {
  return static_cast<uint32_t>(crc32_z(0, type, dataLength + 4));
}

void AppendPngChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data,
                    size_t length) {
  AppendBigEndian32(out, static_cast<uint32_t>(length));
  // An index, not a pointer, because the inserts below may move the vector's storage. The data
  // must not lie inside out itself for the same reason.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (length > 0) out.insert(out.end(), data, data + length);
  AppendBigEndian32(out, ChunkCrc(&out[start], length));
}

}  // namespace tarvel
