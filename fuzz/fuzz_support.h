// What the fuzz targets share: a failed check aborts with a message, and the
// targets that read game files have a scratch directory for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvel::fuzz {

// Prints the message and aborts, so libFuzzer keeps the input as a crasher.
[[noreturn]] void Fail(const char* what);
inline void Expect(bool holds, const char* what) {
  if (!holds) Fail(what);
}

// For LLVMFuzzerInitialize: makes a fresh temporary directory with data/ in
// it, removed again at exit or on a failed check. It also makes libFuzzer's
// artifact path absolute, so a crasher found while the scratch directory is
// the working directory is still written where it was asked for.
void MakeScratchDir(int* argc, char*** argv);
// The absolute path of a file in the scratch directory.
std::string ScratchPath(const std::string& name);
void WriteFileBytes(const std::string& path, const uint8_t* data, size_t size);

// The scratch directory is the working directory while one of these lives,
// as the game's stored names ("data\options.ini") need; libFuzzer's relative
// paths keep working outside it.
class InScratchDir {
 public:
  InScratchDir();
  ~InScratchDir();
  InScratchDir(const InScratchDir&) = delete;
  InScratchDir& operator=(const InScratchDir&) = delete;
};

}  // namespace tarvel::fuzz
