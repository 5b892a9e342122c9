#include "store/replay_shelf.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "store/device_sync.h"
#include "store/text_file.h"

namespace tarvel {

namespace {

namespace fs = std::filesystem;

const char* const kReplayFolder = "data\\replays";

struct Kept {
  int rank = 0;
  int32_t score = 0;
  std::string stamp;  // YYYYMMDD-HHMMSS
  fs::path path;
  int place = 0;  // its rank in the table just saved, 0 for none
};

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// RANK-SCORE-YYYYMMDD-HHMMSS.tvr, or false for any other name.
bool ParseName(const fs::path& path, Kept& kept) {
  std::string name = path.filename().string();
  if (name.size() < 22 || !name.ends_with(".tvr") || name[1] != '-') return false;
  if (name[0] < '1' || name[0] > '5') return false;
  // Six characters go: two of the rank prefix and four of the suffix. 2-1500-20240102-030405.tvr
  // leaves 1500-20240102-030405, with the dash at 4.
  std::string rest = name.substr(2, name.size() - 6);
  size_t dash = rest.find('-');
  // At most nine digits, so the score fits 32 bits and std::stol cannot overflow. A negative score
  // is refused: its dash is at 0, which leaves no digits.
  if (dash == std::string::npos || dash > 9) return false;
  std::string score = rest.substr(0, dash);
  std::string stamp = rest.substr(dash + 1);
  if (!AllDigits(score) || stamp.size() != 15 || stamp[8] != '-') return false;
  if (!AllDigits(stamp.substr(0, 8)) || !AllDigits(stamp.substr(9))) return false;
  kept = {name[0] - '0', static_cast<int32_t>(std::stol(score)), stamp, path};
  return true;
}

// Only files: a link in the folder is the player's, never one of ours.
std::vector<Kept> KeptReplays() {
  std::vector<Kept> all;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(StoredNamePath(kReplayFolder), error)) {
    Kept kept;
    if (entry.symlink_status(error).type() == fs::file_type::regular &&
        ParseName(entry.path(), kept))
      all.push_back(kept);
  }
  std::sort(all.begin(), all.end(), [](const Kept& a, const Kept& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.path < b.path;
  });
  return all;
}

std::string Stamp(int64_t date) {
  auto seconds = static_cast<std::time_t>(date);
  std::tm utc{};
  // A date gmtime_r cannot convert becomes 19000100-000000, which ParseName still accepts because
  // it checks digits, not the calendar.
  if (!gmtime_r(&seconds, &utc)) utc = {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", (utc.tm_year + 1900) % 10000,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::string NameOf(int rank, int32_t score, const std::string& stamp) {
  return std::to_string(rank) + "-" + std::to_string(score) + "-" + stamp + ".tvr";
}

// The rank of the saved table each kept file belongs to, or 0 for none. A
// file moves down a place when the new entry went in at or above it; one out
// of step with the table (its moves cut short by a kill) takes the first free
// rank of its score. The new entry's rank is the new replay's alone.
void Place(std::vector<Kept>& all, const HighScoreTable& table, int rank,
           const std::string& newName) {
  std::array<bool, 6> taken{};
  taken[rank] = true;
  auto take = [&](Kept& kept, int r) {
    if (kept.place == 0 && r <= 5 && !taken[r] && table[r].score > 0 &&
        table[r].score == kept.score) {
      kept.place = r;
      taken[r] = true;
    }
  };
  for (Kept& kept : all) {
    if (kept.path.filename() == newName) kept.place = rank;
  }
  for (Kept& kept : all)
    take(kept, kept.rank < rank ? kept.rank : kept.rank + 1);
  for (Kept& kept : all) {
    for (int r = 1; r <= 5; ++r)
      take(kept, r);
  }
}

void Rename(const Kept& kept) {
  std::error_code error;
  fs::rename(kept.path, kept.path.parent_path() / NameOf(kept.place, kept.score, kept.stamp),
             error);
}

// What a save killed before its rename left beside a replay's name.
void RemoveLeftovers() {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(StoredNamePath(kReplayFolder), error)) {
    Kept kept;
    if (entry.path().extension() == ".new" &&
        entry.symlink_status(error).type() == fs::file_type::regular &&
        ParseName(entry.path().stem(), kept))
      fs::remove(entry.path(), error);
  }
}

// Files the table no longer lists go first; then the moves, down from the
// bottom and up from the top, so that no file is renamed onto one still to move.
void FollowTable(const HighScoreTable& table, int rank, const std::string& newName) {
  RemoveLeftovers();
  std::vector<Kept> all = KeptReplays();
  if (all.empty()) return;
  Place(all, table, rank, newName);
  std::error_code error;
  for (const Kept& kept : all) {
    if (kept.place == 0) fs::remove(kept.path, error);
  }
  for (auto kept = all.rbegin(); kept != all.rend(); ++kept) {
    if (kept->place > kept->rank) Rename(*kept);
  }
  for (const Kept& kept : all) {
    if (kept.place != 0 && kept.place < kept.rank) Rename(kept);
  }
  FlushFolder(StoredNamePath(kReplayFolder));
  SyncDevice();  // the table is saved already: a failure here shows at the next save
}

}  // namespace

std::string ReplayFileName(int rank, int32_t score, int64_t date) {
  return NameOf(rank, score, Stamp(date));
}

SaveResult KeepReplay(const HighScoreTable& saved, int rank, int64_t date,
                      const std::string& replay) {
  const std::string name = ReplayFileName(rank, saved[rank].score, date);
  SaveResult result{true, ""};
  if (!replay.empty()) result = WriteTextFile(std::string(kReplayFolder) + "\\" + name, replay);
  FollowTable(saved, rank, !replay.empty() && result.saved ? name : "");
  return result;
}

std::string KeptReplayPath(int rank) {
  for (const Kept& kept : KeptReplays()) {
    if (kept.rank == rank) return kept.path.string();
  }
  return "";
}

}  // namespace tarvel
