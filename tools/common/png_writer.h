// Writes 0xAARRGGBB pixels as a PNG file: for screenshots and generated pictures.
#pragma once

#include <cstdint>
#include <string>

namespace tarvel {

// Rgb drops the alpha byte (a screen never shows it); Rgba keeps it.
enum class PngChannels { Rgb, Rgba };

bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels,
              PngChannels channels);

}  // namespace tarvel
