// Files written by libpng, as other programs make them: the files the PNG
// decoder is tested against libpng on and timed on.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvel {

struct LibpngPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  int depth = 8;
  int colourType = 6;
  bool adam7 = false;
  // Row after row as the file holds them unfiltered: samples packed into
  // bytes, 16-bit ones big-endian, each row starting on a byte.
  std::vector<uint8_t> rows{};
  std::vector<uint8_t> palette{};              // 3 bytes an entry, for colour type 3
  std::optional<std::vector<uint8_t>> trns{};  // the tRNS chunk's data
  int filters = 0;  // libpng's PNG_FILTER_ mask; 0 leaves the choice to libpng
};

// The file at zlib's default level; empty when libpng refuses the picture.
std::vector<uint8_t> WriteWithLibpng(const LibpngPicture& picture);

}  // namespace tarvel
