// The generated game directory the tests were built with, and scratch
// working directories laid out from it for the runs of the game.
#pragma once

#include <filesystem>
#include <string>

#include "common/game_layout.h"

namespace tarvel {

// Only ever read: a test that changes the game's files does so in a GameDir.
const std::filesystem::path& GeneratedGameDir();
// A file of it by its path inside it, such as "sprites/title.png".
std::string GameFile(const std::string& relative);

// A directory of the temporary directory, named for the tag and the test's
// process, laid out from the generated game directory and removed with
// everything in it at the end (data/ is made writable again first).
class GameDir {
 public:
  explicit GameDir(const std::string& tag, const GameLayout& layout = {});
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path data() const { return root_ / "data"; }
  // Adds the parts the layout names; those already there stay as they are.
  void LayOut(const GameLayout& layout) const;

 private:
  std::filesystem::path root_;
};

// A layout with nothing of the game in it, data/ alone.
inline constexpr GameLayout kOnlyData = {Share::Leave, Share::Leave, DataStart::Empty};

}  // namespace tarvel
