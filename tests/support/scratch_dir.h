// A fresh working directory for one test, removed with everything in it at
// the end. Tests of the game's files run inside one, since the game reads
// and writes relative to its working directory.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tarvel {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() /
              ("tarvel-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_ / "data");
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::error_code ignored;
    std::filesystem::permissions(path_ / "data", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tarvel
