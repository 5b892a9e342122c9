// tarvel-contact-sheet OUT.png [PART]: draws every generated picture (or only
// those whose path contains PART) onto one sheet, to look at them together.
#include <cstdio>
#include <string>

#include "assetgen/picture_set.h"
#include "common/png_writer.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: tarvel-contact-sheet OUT.png [PART]\n");
    return 2;
  }
  std::vector<tarvel::PictureFile> pictures = tarvel::MakeAllPictures();
  if (argc == 3) {
    std::erase_if(pictures, [&](const tarvel::PictureFile& p) {
      return p.path.find(argv[2]) == std::string::npos;
    });
  }
  const tarvel::PictureFile sheet = tarvel::MakeContactSheet(pictures);
  if (!tarvel::WritePng(argv[1], sheet.width, sheet.height, sheet.pixels.data(),
                        tarvel::PngChannels::Rgb)) {
    std::fprintf(stderr, "tarvel-contact-sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
