// A working directory laid out as the game directory for one run of the
// every-screen script: its own copy of the pictures (a test may break any of
// them), the generated sounds, and data files of known content, all readable
// by an unprivileged user. Removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "support/game_dir.h"
#include "support/run_program.h"

namespace tarvel {

class PlayDir {
 public:
  explicit PlayDir(const std::string& tag);

  const std::filesystem::path& root() const { return dir_.root(); }
  std::filesystem::path data() const { return dir_.data(); }
  // Writes the stored settings, high scores and remarks the script starts from.
  void WriteData() const;
  // tarvel-script on the every-screen script, in this directory.
  Launch Script() const;
  // The same from a copy of tarvel-script inside the directory, for a user
  // who may not reach the build tree.
  Launch OwnScript() const;
  // Every file in data/, by name, and the replays kept in data/replays/.
  std::map<std::string, std::string> DataFiles() const;

 private:
  GameDir dir_;
};

// data/ as the script leaves it when it can save: its settings, the new high
// score at rank 2 and its game's replay; the remarks are only ever read.
std::map<std::string, std::string> DataSaved();
// data/ as WriteData leaves it, and as it must stay when nothing can be saved.
std::map<std::string, std::string> DataBefore();

// The run went through every screen and out by EXIT, reporting nothing.
void ExpectEveryScreen(const RunResult& run);

}  // namespace tarvel
