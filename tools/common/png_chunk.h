// The framing of a PNG file: the signature, then chunks of a big-endian data
// length, a four-letter type, the data and the CRC of type and data. Written
// here alone, for the pictures and screenshots the tools write and for the
// files the tests and fuzz targets build byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvel {

// The eight bytes a PNG file starts with; chunks are appended to them.
std::vector<uint8_t> PngSignature();
void AppendBigEndian32(std::vector<uint8_t>& out, uint32_t v);
// The CRC that closes a chunk: over its four type bytes and the dataLength
// bytes of data that follow them.
uint32_t ChunkCrc(const uint8_t* type, size_t dataLength);
// Appends one whole chunk; type is four letters.
void AppendPngChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data,
                    size_t length);
inline void AppendPngChunk(std::vector<uint8_t>& out, const char* type,
                           const std::vector<uint8_t>& data) {
  AppendPngChunk(out, type, data.data(), data.size());
}

}  // namespace tarvel
