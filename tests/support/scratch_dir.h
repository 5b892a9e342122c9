// A fresh working directory for one test, removed with everything in it at
// the end. Tests of the game's files run inside one, since the game reads
// and writes relative to its working directory.
#pragma once

#include <filesystem>
#include <string>

#include "support/game_dir.h"

namespace tarvel {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag) : dir_(tag, kOnlyData) {
    std::filesystem::current_path(dir_.root());
  }
  ~ScratchDir() { std::filesystem::current_path(std::filesystem::temp_directory_path()); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return dir_.root(); }

 private:
  GameDir dir_;
};

}  // namespace tarvel
