// tarvel-assetgen GAMEDIR: writes every picture, font picture, sound and
// default data file of the game into GAMEDIR, the directory the game runs in.
// tarvel-assetgen --icons DIR: writes the desktop icons into DIR.
// The output is the same on every run.
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "assetgen/audio.h"
#include "assetgen/icon.h"
#include "assetgen/pictures.h"

int main(int argc, char** argv) {
  const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
  if (argc != 2 && !icons) {
    std::fprintf(stderr, "usage: tarvel-assetgen GAMEDIR | --icons DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[argc - 1];
  std::string why;
  bool written = false;
  if (icons) {
    written = tarvel::WriteIcons(dir, why);
  } else {
    // The pictures are drawn while the music renders: the build waits for both.
    std::string sounds_why;
    auto sounds =
        std::async(std::launch::async, [&] { return tarvel::WriteSoundsAndData(dir, sounds_why); });
    written = tarvel::WritePictures(dir, why);
    written = sounds.get() && written;
    if (why.empty()) why = sounds_why;
  }
  if (!written) {
    std::fprintf(stderr, "tarvel-assetgen: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
