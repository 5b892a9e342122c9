/*
 * Draws the whole picture set in memory, then writes it out as PNG files below the game directory.
 * The first failure ends the run with its reason in why, and files written before it stay on disk.
 */
#include "assetgen/pictures.h"

#include <system_error>

#include "assetgen/picture_set.h"
#include "common/png_writer.h"

namespace tarvel {

// The size is taken from the canvas, so pixels must hold width times height entries.
PictureFile MakePicture(std::string path, const Canvas& canvas, std::vector<uint32_t> pixels) {
  return PictureFile{std::move(path), canvas.width, canvas.height, std::move(pixels)};
}

std::vector<PictureFile> MakeAllPictures() {
  std::vector<PictureFile> out;
  AddScreenPictures(out);
  AddCellPictures(out);
  AddMascotPictures(out);
  AddBombPictures(out);
  AddExplosionPictures(out);
  AddHelpPictures(out);
  AddFontPictures(out);
  return out;
}

bool WritePictures(const std::filesystem::path& dir, std::string& why) {
  for (const PictureFile& picture : MakeAllPictures()) {
    const std::filesystem::path file = dir / picture.path;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // A directory that already exists is no error here.
    if (ec) {
      why = "cannot create " + file.parent_path().string() + ": " + ec.message();
      return false;
    }
    if (!WritePng(file.string(), picture.width, picture.height, picture.pixels.data(),
                  PngChannels::Rgb)) {
      why = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace tarvel
