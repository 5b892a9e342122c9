// tarvel-game-dir: lays out a working directory for one run of the game from
// the game directory this build generated (or was pointed at), for the
// scripts that run the game: the pictures and sounds linked, the default data
// files copied, so that the run's saves stay in the working directory.
//   tarvel-game-dir WORK-DIR
#include <cstdio>
#include <string>

#include "common/game_layout.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvel-game-dir WORK-DIR\n");
    return 2;
  }
  std::string why;
  if (!tarvel::LayOutGame(TARVEL_GAME_DIR, argv[1], {}, why)) {
    std::fprintf(stderr, "tarvel-game-dir: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
