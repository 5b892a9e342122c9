// A replay file: how a game ended, the program-wide state it began from and
// the stream of everything it read from outside, zlib-compressed behind a
// small versioned header. The layout is in docs/replays.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvel {

struct ReplayRecord {
  int32_t mode = 1;  // its number, as core/modes.h names them
  int32_t score = 0;
  int32_t time = 0;  // whole seconds, as the results show them
  int32_t explodes = 0;
  int32_t landings = 0;  // pieces that came to rest
  int64_t date = 0;      // seconds since the epoch, when the game ended
  std::vector<uint8_t> snapshot;
  std::vector<uint8_t> stream;
};

// Several hours of play; a larger file is refused before it is read whole.
constexpr size_t kReplayFileLimit = size_t{64} << 20;
constexpr size_t kReplayBodyLimit = size_t{256} << 20;

// Empty for a game too long to keep: the reader would refuse it.
std::string EncodeReplay(const ReplayRecord& record);
// False, with the reason in a few words, for bytes a replay file cannot hold.
bool DecodeReplay(const std::vector<uint8_t>& file, ReplayRecord& record, std::string& why);
bool ReadReplayFile(const std::string& path, ReplayRecord& record, std::string& why);

}  // namespace tarvel
