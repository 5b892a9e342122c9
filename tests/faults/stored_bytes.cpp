#include "stored_bytes.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "support/script_run.h"

namespace tarvel {

std::string StoredBytes(const std::function<void()>& save, const std::string& file) {
  namespace fs = std::filesystem;
  static std::atomic<int> serial{0};
  const fs::path dir = fs::temp_directory_path() / ("tarvel-stored-" + std::to_string(::getpid()) +
                                                    "-" + std::to_string(serial++));
  fs::create_directories(dir / "data");
  const fs::path back = fs::current_path();
  fs::current_path(dir);
  save();
  fs::current_path(back);
  std::string bytes = Slurp(dir / file);
  fs::remove_all(dir);
  return bytes;
}

}  // namespace tarvel
