// The game's PNG decoder: every colour type, bit depth and interlace of PNG,
// strictly checked, into a 0xAARRGGBB Image. Any defect gives the null image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/screen.h"

namespace tarvel {

// Reads the whole file at path (used as given) and decodes it.
Image LoadPng(const std::string& path);
// Decodes a PNG file already in memory; for tests, fuzzing and benchmarks.
Image DecodePng(const uint8_t* data, size_t size);

}  // namespace tarvel
