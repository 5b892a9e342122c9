// tarvel-check: looks at the files of a game directory the way the game reads them.
#include <cstdio>
#include <cstring>
#include <string>

#include "check/check_game.h"
#include "check/check_png.h"
#include "check/check_replay.h"
#include "check/check_sounds.h"

namespace {

// Goes to stderr with status 2 for a wrong call, and to stdout with status 0 for -h or --help. A
// new subcommand needs its text here and its own test in main.
constexpr const char* kUsage =
    "usage: tarvel-check png FILE...\n"
    "       tarvel-check game GAMEDIR\n"
    "       tarvel-check sounds GAMEDIR\n"
    "       tarvel-check data GAMEDIR\n"
    "       tarvel-check replay FILE\n"
    "\n"
    "  png   decodes each file with the game's PNG decoder and prints one line per file:\n"
    "          FILE: WIDTHxHEIGHT CRC   (CRC: crc32 of the pixels row by row, each pixel\n"
    "                                    as the 4 little-endian bytes of 0xAARRGGBB,\n"
    "                                    8 lowercase hex digits)\n"
    "          FILE: invalid            (the game would get no picture)\n"
    "  game    every picture the game loads (missing, invalid, or size and digest),\n"
    "          then the space width, height and glyph widths of each font picture\n"
    "  sounds  each sound file, decoded as the game plays it: length and levels\n"
    "  data    the settings and remarks files, and the high score table:\n"
    "            data/highscore.dat: rank R name \"NAME\" score S time T\n"
    "  replay  replays a kept game headless and prints its results:\n"
    "            FILE: MODE score S time T explodes E landings N\n"
    "          exit 0 when it ends where the file says, 1 when not or when it is invalid\n"
    "\n"
    "exit status: 0 when every file decoded, 1 when any was invalid, 2 on a usage error\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// A file that does not decode sets the status to 1 without stopping the loop, so each path still
// gets its line, and a good file after a bad one does not reset it.
int CheckPngFiles(int count, char** paths) {
  int status = 0;
  for (int i = 0; i < count; ++i) {
    std::string line;
    if (!tarvel::CheckPngFile(paths[i], line)) status = 1;
    std::printf("%s\n", line.c_str());
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // The subcommands tested with argc == 3 take exactly one argument. With any other count they
  // fall through to Usage: "game a b" has argc 4, and argv[1] is not png.
  if (argc == 3 && std::strcmp(argv[1], "game") == 0) return tarvel::CheckGameDirectory(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "sounds") == 0) return tarvel::CheckSoundsCommand(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "data") == 0) return tarvel::CheckDataCommand(argv[2]);
  // Needs no return: CheckReplayCommand is declared noreturn and ends the program with its own
  // status.
  if (argc == 3 && std::strcmp(argv[1], "replay") == 0) tarvel::CheckReplayCommand(argv[2], argv);
  if (argc < 3 || std::strcmp(argv[1], "png") != 0) return Usage();
  // Skips the program name and the subcommand: "png a.png b.png" has argc 4, so count is 2.
  return CheckPngFiles(argc - 2, argv + 2);
}
