/*
 * Enters a game directory, decodes each picture the catalogue names, then puts the font pictures
 * through the game's font loader and prints the metrics found. CheckGameDirectory changes the
 * working directory first, because the font file names are relative, then starts the platform and
 * opens the screen before it loads anything. A setup step that fails gives 2, a bad picture or
 * font 1.
 */
#include "check/check_game.h"

#include <cstdio>
#include <filesystem>

#include "check/check_png.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"

namespace tarvel {

namespace {

namespace fs = std::filesystem;

struct FontFile {
  const char* file;
  int32_t cell;
};
constexpr FontFile kFontFiles[] = {{"sprites/velmora_font_normal.png", 49},
                                   {"sprites/24bitfnt2.png", 23}};

bool CheckPicture(const std::string& file) {
  if (!fs::exists(file)) {
    std::printf("%s: missing\n", file.c_str());
    return false;
  }
  std::string line;
  bool valid = CheckPngFile(file, line);
  std::printf("%s\n", line.c_str());
  return valid;
}

// The font's space width, height and the widths of codes 33 to 127, as the
// game's loader finds them.
bool CheckFont(const FontFile& font) {
  if (!CheckPicture(font.file)) return false;
  ImageFont loaded;
  LoadImageFont(font.file, loaded, font.cell, kProportional);
  std::printf("%s: font cell %d space %d height %d widths", font.file, font.cell, loaded.widths[0],
              loaded.height);
  // Index g holds the width of code g + 32, so 1 is code 33 and 95 is code 127.
  for (int g = 1; g < 96; ++g)
    std::printf(" %d", loaded.widths[g]);
  std::printf("\n");
  // A picture that decodes still fails here when the loader finds no height or no space width.
  return loaded.height > 0 && loaded.widths[0] > 0;
}

}  // namespace

int CheckGameDirectory(const std::string& dir) {
  std::error_code ec;
  fs::current_path(dir, ec);
  if (ec) {
    std::fprintf(stderr, "tarvel-check: cannot enter %s\n", dir.c_str());
    return 2;
  }
  std::string why;
  if (!PlatformStart(0, nullptr, why) || !OpenScreen(why)) return 2;
  bool good = true;
  // The check stands left of the &&, so a file is still checked and printed after an earlier one
  // failed.
  for (const CatalogueEntry& entry : Catalogue())
    good = CheckPicture(entry.file) && good;
  for (const FontFile& font : kFontFiles)
    good = CheckFont(font) && good;
  return good ? 0 : 1;
}

}  // namespace tarvel
