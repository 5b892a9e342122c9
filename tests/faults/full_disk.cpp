/*
 * Mounts a 64 KB tmpfs over a directory and fills it until not one more byte fits.
 */
#include "full_disk.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarvel {

TmpfsData::TmpfsData(const std::filesystem::path& at) : at_(at) {
  // The private namespace comes first, so the mount stays invisible to other processes; the chain
  // stops at the first failure, whose errno is kept.
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tarvel-full", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") !=
          0) {
    why_ = std::strerror(errno);
  }
}

TmpfsData::~TmpfsData() {
  if (mounted()) ::umount2(at_.c_str(), MNT_DETACH);
}

bool Fill(const std::filesystem::path& file) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  std::setvbuf(out, nullptr, _IONBF, 0);
  const std::string block(4096, 'x');
  while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
  }
  // Single bytes use up what a whole block could not.
  while (std::fputc('x', out) != EOF) {
  }
  // Read before fclose, which may change errno.
  const bool full = errno == ENOSPC;
  std::fclose(out);
  return full;
}

}  // namespace tarvel
