// Building and repairing PNG files byte by byte, for the targets that feed
// the decoder files which mutation would otherwise stop at a checksum. The
// chunks themselves are framed by common/png_chunk.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/png_chunk.h"

namespace tarvel::fuzz {

using Bytes = std::vector<uint8_t>;

void PutBe32(uint8_t* p, uint32_t v);
// Deflates the data into one IDAT chunk; false if zlib refuses.
bool AppendImageData(Bytes& out, const uint8_t* data, size_t size);
// Rewrites the CRC of every whole chunk; returns whether any changed.
bool FixCrcs(Bytes& bytes);

}  // namespace tarvel::fuzz
