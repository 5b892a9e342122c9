/*
 * Gives a fuzz run a temporary directory to work in and ends the run when a check fails.
 * MakeScratchDir has to come first, as it sets Scratch and Outside, which the path helper,
 * InScratchDir and Fail read. InScratchDir enters the directory and returns through the Outside
 * descriptor.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tarvel::fuzz {

namespace {

namespace fs = std::filesystem;

fs::path Scratch;
int Outside = -1;  // the working directory the run started in

void RemoveScratch() {
  // Scratch stays empty until mkdtemp has succeeded, so an earlier failure removes nothing.
  if (Scratch.empty()) return;
  std::error_code ignored;
  fs::remove_all(Scratch, ignored);
}

// libFuzzer writes a crasher under -artifact_prefix (default: the working
// directory) or to -exact_artifact_path; both are made absolute here.
void PinArtifactPath(int* argc, char*** argv) {
  // Static because argv points into these strings after the return.
  static std::vector<std::string> pinned;
  static std::vector<char*> args;
  const std::string here = fs::current_path().string() + "/";
  bool given = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    for (std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      if (arg.rfind(flag, 0) != 0) continue;
      given = true;
      // Started in /w, "-artifact_prefix=out/" becomes "-artifact_prefix=/w/out/"; an empty value
      // is left alone.
      if (arg.size() > flag.size() && arg[flag.size()] != '/') arg.insert(flag.size(), here);
    }
    pinned.push_back(arg);
  }
  if (!given) pinned.push_back("-artifact_prefix=" + here);
  args.reserve(pinned.size() + 1);
  // Pointers are taken only after the last push_back, since growing pinned could move the strings.
  for (std::string& arg : pinned)
    args.push_back(arg.data());
  args.push_back(nullptr);
  *argc = static_cast<int>(pinned.size());
  *argv = args.data();
}

}  // namespace

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  // Outside is -1 until MakeScratchDir opens it. The removal is called directly below because
  // abort runs no atexit handlers.
  if (Outside >= 0 && fchdir(Outside) != 0) std::perror("fuzz: cannot leave the scratch directory");
  RemoveScratch();
  std::abort();
}

void MakeScratchDir(int* argc, char*** argv) {
  std::string name = (fs::temp_directory_path() / "tarvel-fuzz-XXXXXX").string();
  Expect(mkdtemp(name.data()) != nullptr, "cannot make a scratch directory");
  Scratch = name;
  fs::create_directory(Scratch / "data");
  std::atexit(RemoveScratch);
  Outside = open(".", O_RDONLY | O_DIRECTORY);
  Expect(Outside >= 0, "cannot open the working directory");
  PinArtifactPath(argc, argv);
}

std::string ScratchPath(const std::string& name) {
  return (Scratch / name).string();
}

void WriteFileBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Expect(file != nullptr, "cannot create a file in the scratch directory");
  const bool written = std::fwrite(data, 1, size, file) == size;
  // fclose comes first so the file is closed even after a short write; its flush can also fail.
  Expect(std::fclose(file) == 0 && written, "cannot write a file in the scratch directory");
}

InScratchDir::InScratchDir() {
  Expect(chdir(Scratch.c_str()) == 0, "cannot enter the scratch directory");
}

InScratchDir::~InScratchDir() {
  if (fchdir(Outside) != 0) Fail("cannot leave the scratch directory");
}

}  // namespace tarvel::fuzz
