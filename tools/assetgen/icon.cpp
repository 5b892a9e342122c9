/*
 * Draws the icon afresh for each size, from coordinates on a 128-unit square scaled by s, and
 * writes the results as PNG files. WriteIcons stops at the first failure and explains it in `why`;
 * files already written stay.
 */
#include "assetgen/icon.h"

#include <system_error>

#include "assetgen/picture_set.h"
#include "common/png_writer.h"

namespace tarvel {

Canvas MakeIcon(int size) {
  Canvas icon(size, size);
  const float s = static_cast<float>(size) / 128.0f;
  FillShape(icon, RoundBox(2 * s, 2 * s, 126 * s, 126 * s, 22 * s), Solid(0xFF05041A));
  FillShape(icon, RoundBox(6 * s, 6 * s, 122 * s, 122 * s, 19 * s),
            VerticalGradient(0xFF101A4E, 0xFF2A1458, 6 * s, 122 * s));
  // A run's first three numbers, rising to the right like a line about to explode.
  const float tile = 46 * s;
  // Tiles are 46 units wide but step 33 across and 31 up, so each covers a corner of the one
  // before.
  for (int i = 0; i < 3; ++i)
    DrawCellTile(icon, i + 1, static_cast<float>(10 + 33 * i) * s,
                 static_cast<float>(72 - 31 * i) * s, tile);
  return icon;
}

bool WriteIcons(const std::filesystem::path& dir, std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    why = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const Canvas icon = MakeIcon(size);
    const std::string file = (dir / ("tarvel-" + std::to_string(size) + ".png")).string();
    if (!WritePng(file, size, size, icon.pixels.data(), PngChannels::Rgba)) {
      why = "cannot write " + file;
      return false;
    }
  }
  return true;
}

}  // namespace tarvel
