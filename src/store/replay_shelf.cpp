/*
 * Keeps the replay files in step with the five ranks of the high score table. The file names are
 * the only index: rank, score and end time are parsed back from them on each call, and nothing is
 * cached in memory. A new entry first shifts the older files down, then writes its own, then
 * deletes what disagrees with the table.
 */
#include "store/replay_shelf.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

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

std::vector<Kept> KeptReplays() {
  std::vector<Kept> all;
  std::error_code error;
  // A folder that cannot be opened sets the error and gives an empty range, so the result is an
  // empty list, not an exception.
  for (const auto& entry : fs::directory_iterator(StoredNamePath(kReplayFolder), error)) {
    Kept kept;
    if (entry.is_regular_file(error) && ParseName(entry.path(), kept)) all.push_back(kept);
  }
  std::sort(all.begin(), all.end(), [](const Kept& a, const Kept& b) { return a.rank > b.rank; });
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

// From the lowest rank up, so no file is renamed onto one still to move.
void MoveDown(int fromRank) {
  std::error_code error;
  for (const Kept& kept : KeptReplays()) {
    if (kept.rank < fromRank) continue;
    if (kept.rank == 5) {
      fs::remove(kept.path, error);
    } else {
      fs::rename(kept.path, kept.path.parent_path() / NameOf(kept.rank + 1, kept.score, kept.stamp),
                 error);
    }
  }
}

// One file per ranked entry at most, and only for the score the table holds there.
void DropStrays(const HighScoreTable& table, const std::string& newName) {
  std::vector<Kept> all = KeptReplays();
  // Within a rank the file just written sorts first, so it is the one kept when an older file has
  // the same rank and score.
  std::stable_sort(all.begin(), all.end(), [&](const Kept& a, const Kept& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.path.filename() == newName && b.path.filename() != newName;
  });
  std::array<bool, 6> seen{};
  std::error_code error;
  for (const Kept& kept : all) {
    if (seen[kept.rank] || table[kept.rank].score != kept.score) {
      fs::remove(kept.path, error);
    } else {
      seen[kept.rank] = true;
    }
  }
}

}  // namespace

std::string ReplayFileName(int rank, int32_t score, int64_t date) {
  return NameOf(rank, score, Stamp(date));
}

void KeepReplay(const HighScoreTable& table, int rank, int64_t date, const std::string& replay) {
  std::error_code error;
  fs::create_directories(StoredNamePath(kReplayFolder), error);
  // The table must already hold the new entry, as the file name takes its score from there. Moving
  // comes before writing, or the new file would be shifted too.
  MoveDown(rank);
  std::string name = ReplayFileName(rank, table[rank].score, date);
  if (!replay.empty()) WriteTextFile(std::string(kReplayFolder) + "\\" + name, replay);
  DropStrays(table, replay.empty() ? "" : name);
  // Left empty (nothing kept, or a save that failed), the folder goes too; a
  // folder with files in it stays.
  fs::remove(StoredNamePath(kReplayFolder), error);
}

std::string KeptReplayPath(int rank) {
  for (const Kept& kept : KeptReplays()) {
    if (kept.rank == rank) return kept.path.string();
  }
  return "";
}

}  // namespace tarvel
