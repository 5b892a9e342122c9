#include "store/stored_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "store/device_sync.h"

namespace tarvel {

namespace {

namespace fs = std::filesystem;

// The paths CouldNotRead holds, for the rest of the run.
std::set<std::string> UnreadFiles;

// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;
constexpr size_t kReadChunk = size_t{1} << 16;

std::string SystemReason(int error) {
  return std::strerror(error);
}

std::string KindReason(mode_t mode) {
  return S_ISDIR(mode) ? "a folder" : "not a regular file";
}

SaveResult Failed(std::string reason) {
  return {false, std::move(reason)};
}

std::string FolderOf(const std::string& path) {
  return fs::path(path).parent_path().string();
}

bool ReadUpTo(int fd, size_t limit, std::vector<uint8_t>& bytes) {
  while (bytes.size() < limit) {
    const size_t done = bytes.size();
    bytes.resize(std::min(limit, done + kReadChunk));
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    const int error = errno;
    bytes.resize(done + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (n == 0) return true;
    if (n < 0 && error != EINTR) {
      errno = error;
      return false;
    }
  }
  return true;
}

StoredFile Examine(const std::string& path, size_t limit) {
  StoredFile file;
  struct stat info {};
  // Looked at before it is opened, so that a pipe or a device is never opened.
  if (::stat(path.c_str(), &info) != 0) {
    file.exists = errno != ENOENT && errno != ENOTDIR;
    file.why = SystemReason(errno);
    return file;
  }
  file.exists = true;
  if (!S_ISREG(info.st_mode)) {
    file.why = KindReason(info.st_mode);
    return file;
  }
  // Should it have become a pipe since, the open does not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    file.why = SystemReason(errno);
    return file;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    file.why = KindReason(info.st_mode);
  } else if (!ReadUpTo(fd, limit, file.bytes)) {
    file.why = SystemReason(errno);
  } else {
    file.read = true;
  }
  ::close(fd);
  if (!file.read) file.bytes.clear();
  return file;
}

// Each missing folder of the path, from the top, made and flushed into its
// parent like a file; `made` lists them for removal should the save fail.
bool MakeFolders(const std::string& path, std::vector<std::string>& made, std::string& why) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) == 0) continue;
    if (errno != ENOENT || ::mkdir(folder.c_str(), 0777) != 0) {
      why = SystemReason(errno);
      return false;
    }
    made.push_back(folder);
    FlushFolder(FolderOf(folder));
  }
  return true;
}

void RemoveFolders(const std::vector<std::string>& made) {
  for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
    ::rmdir(folder->c_str());
}

// The file a save replaces: the path itself, or the end of its links.
// `old` is set when a regular file is there.
bool FollowLinks(std::string& target, bool& exists, struct stat& old, std::string& why) {
  for (int links = 0; links <= kMostLinks; ++links) {
    if (::lstat(target.c_str(), &old) != 0) {
      exists = false;
      if (errno == ENOENT) return true;
      why = SystemReason(errno);
      return false;
    }
    exists = !S_ISLNK(old.st_mode);
    if (exists) {
      if (!S_ISREG(old.st_mode)) why = KindReason(old.st_mode);
      return S_ISREG(old.st_mode);
    }
    std::error_code error;
    const fs::path next = fs::read_symlink(target, error);
    if (error) {
      why = error.message();
      return false;
    }
    target = (fs::path(target).parent_path() / next).string();
  }
  why = SystemReason(ELOOP);
  return false;
}

// A new file, never through a link. A regular file already there is what a
// killed save left; anything else there is the player's.
int CreateBeside(const std::string& temporary, std::string& why) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    why = SystemReason(errno);
    struct stat info {};
    if (errno != EEXIST || ::lstat(temporary.c_str(), &info) != 0) return -1;
    if (!S_ISREG(info.st_mode)) {
      why = temporary + " is in the way";
      return -1;
    }
    if (::unlink(temporary.c_str()) != 0) return -1;
  }
  return -1;
}

bool WriteAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The new file's bytes reach the disk before the rename, and the rename
// itself after it, so a power cut leaves the old file or the new one whole.
// A folder that cannot be flushed changes nothing: the new file is in place.
SaveResult WriteBeside(const std::string& target, const std::string& bytes,
                       const struct stat* old) {
  const std::string temporary = target + ".new";
  std::string why;
  const int fd = CreateBeside(temporary, why);
  if (fd < 0) return Failed(why);
  if (old) ::fchmod(fd, old->st_mode & 07777);  // the player's permissions stay
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return Failed(SystemReason(error));
  }
  FlushFolder(FolderOf(target));
  return SyncDevice();
}

}  // namespace

StoredFile ReadStoredFile(const std::string& path, size_t limit) {
  StoredFile file = Examine(path, limit);
  if (file.exists && !file.read) {
    UnreadFiles.insert(path);
  } else {
    UnreadFiles.erase(path);
  }
  return file;
}

bool CouldNotRead(const std::string& path) {
  return UnreadFiles.contains(path);
}

SaveResult ReplaceStoredFile(const std::string& path, const std::string& bytes) {
  if (CouldNotRead(path)) return Failed("the file could not be read");
  std::vector<std::string> made;
  std::string why, target = path;
  bool exists = false;
  struct stat old {};
  SaveResult result = MakeFolders(path, made, why) && FollowLinks(target, exists, old, why)
                          ? WriteBeside(target, bytes, exists ? &old : nullptr)
                          : Failed(why);
  if (!result.saved) RemoveFolders(made);
  return result;
}

void FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace tarvel
