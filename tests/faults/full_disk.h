// A full disk for a test: a small tmpfs mounted over a folder, in a mount
// namespace of the test's own so that nothing outlives it, and filled.
#pragma once

#include <filesystem>
#include <string>

namespace tarvel {

class TmpfsData {
 public:
  explicit TmpfsData(const std::filesystem::path& at);
  ~TmpfsData();
  TmpfsData(const TmpfsData&) = delete;
  TmpfsData& operator=(const TmpfsData&) = delete;
  bool mounted() const { return why_.empty(); }
  // Why it could not be mounted.
  const std::string& why() const { return why_; }

 private:
  std::filesystem::path at_;
  std::string why_;
};

// Writes until the file system has no room left; true if it ran out of space.
bool Fill(const std::filesystem::path& file);

}  // namespace tarvel
