// tarvel-check png: the decode digest of each picture, for people who make or
// change the game's pictures.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/screen.h"

namespace tarvel {

// zlib's crc32 over the pixels row by row, each as the four little-endian
// bytes of its 0xAARRGGBB value.
uint32_t PixelDigest(const ImageData& image);
// "FILE: WIDTHxHEIGHT CRC" or "FILE: invalid"; false when the file did not decode.
bool CheckPngFile(const std::string& path, std::string& line);

}  // namespace tarvel
