// The pictures of the game as the generator draws them, before they are written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/canvas.h"

namespace tarvel {

struct PictureFile {
  std::string path;  // relative to the game directory
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // opaque, or the mask colour
};

PictureFile MakePicture(std::string path, const Canvas& canvas, std::vector<uint32_t> pixels);

// Every picture and both font pictures, in a fixed order.
std::vector<PictureFile> MakeAllPictures();

// Each subject adds its own pictures.
void AddScreenPictures(std::vector<PictureFile>& out);
void AddCellPictures(std::vector<PictureFile>& out);
void AddMascotPictures(std::vector<PictureFile>& out);
void AddBombPictures(std::vector<PictureFile>& out);
void AddExplosionPictures(std::vector<PictureFile>& out);
void AddHelpPictures(std::vector<PictureFile>& out);
void AddFontPictures(std::vector<PictureFile>& out);

// The maker's emblem and name, shown on the splash.
PictureFile MakeMakerLogo();

// Shared by the cells sheet and the help pages: tile `value` (1 to 7) drawn
// with its top-left corner at (x, y), `size` pixels square.
void DrawCellTile(Canvas& canvas, int value, float x, float y, float size);
// The same tile without its numeral, on whole pixels, for sizes at which a
// digit would only blur (the smallest icons).
void DrawPlainCellTile(Canvas& canvas, int value, int x, int y, int size);
// Where the numeral of the 20-pixel tile `value` lies, pixel by pixel: clear
// of it, touched by its outline or edge, or covered whole by its fill.
inline constexpr uint8_t kDigitNone = 0, kDigitEdge = 1, kDigitFill = 2;
std::vector<uint8_t> CellDigitCoverage(int value);

// A contact sheet of all pictures on one canvas, for looking at them together.
PictureFile MakeContactSheet(const std::vector<PictureFile>& pictures);

}  // namespace tarvel
