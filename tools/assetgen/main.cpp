// tarvel-assetgen GAMEDIR: writes every picture, font picture, sound and
// default data file of the game into GAMEDIR, the directory the game runs in.
// The output is the same on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "assetgen/audio.h"
#include "assetgen/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvel-assetgen GAMEDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::string why;
  if (!tarvel::WritePictures(dir, why) || !tarvel::WriteSoundsAndData(dir, why)) {
    std::fprintf(stderr, "tarvel-assetgen: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
