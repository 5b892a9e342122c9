// A replay file: how a game ended, the rules it was played by, the
// program-wide state it began from and the stream of everything it read from
// outside, zlib-compressed behind a small versioned header. The layout and
// the limits are in docs/replays.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rules_version.h"

namespace tarvel {

struct ReplayRecord {
  int32_t mode = 1;  // its number, as core/modes.h names them
  int32_t score = 0;
  int32_t time = 0;  // whole seconds, as the results show them
  int32_t explodes = 0;
  int32_t landings = 0;  // pieces that came to rest
  int64_t date = 0;      // seconds since the epoch, when the game ended
  uint32_t rules = kRulesVersion;
  std::vector<uint8_t> snapshot;
  std::vector<uint8_t> stream;
};

// Six hours of play in the real window take about 59 MB of body and 27 MB of
// file (docs/replays.md); a longer game is not kept, and a larger file or
// body is refused before it is read or inflated.
constexpr size_t kReplayFileLimit = size_t{32} << 20;
constexpr size_t kReplayBodyLimit = size_t{64} << 20;
// The game's state with every remark at its longest is under 420 KB.
constexpr size_t kReplaySnapshotLimit = size_t{1} << 20;

// Empty for a game too long to keep: the reader would refuse it.
std::string EncodeReplay(const ReplayRecord& record);
// False, with the reason in a few words, for bytes a replay file cannot hold.
// A file of other rules reads: OtherRules tells it.
bool DecodeReplay(const std::vector<uint8_t>& file, ReplayRecord& record, std::string& why);
// The same from a file, inflated as it is read: what it holds is in memory once.
bool ReadReplayFile(const std::string& path, ReplayRecord& record, std::string& why);
// The body alone, as the file holds it inflated; its rules are the record's.
std::vector<uint8_t> EncodeReplayBody(const ReplayRecord& record);
bool DecodeReplayBody(std::vector<uint8_t> body, ReplayRecord& record, std::string& why);
// "recorded with rules version N; this game plays version M", or "" when the
// record's rules are this game's.
std::string OtherRules(const ReplayRecord& record);

}  // namespace tarvel
