/*
 * Switches the whole process's working directory around the save call, using a freshly numbered
 * directory each time, and reads the file once the old one is restored.
 */
#include "stored_bytes.h"

#include <atomic>
#include <filesystem>

#include "support/game_dir.h"
#include "support/script_run.h"

namespace tarvel {

std::string StoredBytes(const std::function<void()>& save, const std::string& file) {
  namespace fs = std::filesystem;
  static std::atomic<int> serial{0};
  const GameDir dir("stored-" + std::to_string(serial++), kOnlyData);
  const fs::path back = fs::current_path();
  fs::current_path(dir.root());
  save();
  fs::current_path(back);
  return Slurp(dir.root() / file);
}

}  // namespace tarvel
