// The player's files on disk. A file is read only when it is a regular file,
// without ever waiting on a pipe or reading a device without end, and only up
// to a limit. A save replaces the file whole, so that a failed save, a kill
// or a power cut keeps what was there; a link stays a link; and a file that
// could not be read is never written over with what the failed read gave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvel {

// What a save did; the reason, a few words, is for the line a screen shows.
struct SaveResult {
  bool saved = false;
  std::string reason;  // empty once saved
};

struct StoredFile {
  bool exists = false;  // something is at the path, whether or not it could be read
  bool read = false;    // a regular file, read up to the limit
  std::string why;      // what kept it from being read: "a folder", or the system's reason
  std::vector<uint8_t> bytes;
};

// Whether the path's last reading in this run found something it could not
// read: a save there would replace the player's file with the empty items the
// failed read gave.
bool CouldNotRead(const std::string& path);

// Up to limit bytes, as if the file ended there.
StoredFile ReadStoredFile(const std::string& path, size_t limit);
// The bytes are written beside the file (beside a link's last target, for a
// link), flushed to the disk, renamed over it, and the folder is flushed.
// Missing folders of the path are made first, and removed again when the
// save fails. A path in UnreadFiles, or one that holds something other than
// a regular file, is not written.
SaveResult ReplaceStoredFile(const std::string& path, const std::string& bytes);
// Puts a folder's renames and deletions on the disk.
void FlushFolder(const std::string& folder);

}  // namespace tarvel
