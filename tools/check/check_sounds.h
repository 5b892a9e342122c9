// tarvel-check sounds GAMEDIR and data GAMEDIR: the sound and data files of a
// game directory, looked at the way the game reads them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvel {

// One line per sound file, decoded by the mixer the game plays it with:
//   sfx/1.mp3: 68.571 s, peak -1.4 dBFS, rms -15.2 dBFS
//   sfx/1.mp3: missing | undecodable
// false when any is missing or undecodable, or the mixer cannot be opened.
bool CheckSounds(const std::filesystem::path& gameDir, std::vector<std::string>& lines);

// One line per settings and remarks file, one per rank of the high scores:
//   data/options.ini: 16 bytes, 5 values
//   data/rants.txt: 50 remarks, longest 34 characters
//   data/highscore.dat: rank 1 name "Zoe" score 1130 time 64
//   data/...: missing
//   data/highscore.dat: missing, every rank empty
// false when the settings or the remarks are missing (a table is made by
// the first game that enters it).
bool CheckDataFiles(const std::filesystem::path& gameDir, std::vector<std::string>& lines);

// The subcommands themselves: print the lines, return the exit status (0 or 1).
int CheckSoundsCommand(const char* gameDir);
int CheckDataCommand(const char* gameDir);

}  // namespace tarvel
