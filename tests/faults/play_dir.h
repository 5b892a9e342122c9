// A working directory laid out as the game directory for one run of the
// every-screen script (or another): its own copy of the pictures (a test may
// break any of them), the generated sounds, and data files of known content,
// all readable by an unprivileged user. Removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "store/high_scores.h"
#include "support/game_dir.h"
#include "support/run_program.h"

namespace tarvel {

class PlayDir {
 public:
  explicit PlayDir(const std::string& tag);
  // Laid out as the layout says, for a run of another script.
  PlayDir(const std::string& tag, const GameLayout& layout, const std::string& script);

  const std::filesystem::path& root() const { return dir_.root(); }
  std::filesystem::path data() const { return dir_.data(); }
  // Writes the stored settings, high scores and remarks the script starts from.
  void WriteData() const;
  // tarvel-script on its script, in this directory.
  Launch Script() const;
  // The same from a copy of tarvel-script inside the directory, for a user
  // who may not reach the build tree.
  Launch OwnScript() const;
  // Every file in data/, by name, and the replays kept in data/replays/.
  std::map<std::string, std::string> DataFiles() const;

 private:
  GameDir dir_;
  std::string script_;  // the script's file name in the directory
};

// The table stored before a run: Alice 500, Bob 20, Carol 10, Dave 5, Eve 1.
HighScoreTable ScoresBefore();
// The bytes SaveHighScores writes for a table.
std::string HighScoreBytes(const HighScoreTable& table);
// The remarks the game directory was generated with.
std::string GeneratedRants();

// data/ as the script leaves it when it can save: its settings, the new high
// score at rank 2 and its game's replay; the remarks are only ever read.
std::map<std::string, std::string> DataSaved();
// data/ as WriteData leaves it, and as it must stay when nothing can be saved.
std::map<std::string, std::string> DataBefore();

// The run went through every screen and out by EXIT, reporting nothing.
void ExpectEveryScreen(const RunResult& run);

}  // namespace tarvel
