// The replays kept beside the high score table: data/replays/ holds one file
// per ranked entry that was played with this feature, named
// RANK-SCORE-YYYYMMDD-HHMMSS.tvr (the game's end, in UTC), so a listing shows
// what each one is.
#pragma once

#include <cstdint>
#include <string>

#include "store/high_scores.h"

namespace tarvel {

std::string ReplayFileName(int rank, int32_t score, int64_t date);
// After a new entry went in at rank: the replays below it move down a rank,
// the one that dropped out of the table is deleted, the new one (unless it is
// empty) is written, and any file the table has no entry for is deleted.
void KeepReplay(const HighScoreTable& table, int rank, int64_t date, const std::string& replay);
// The path of the replay kept for a rank, or "" when there is none.
std::string KeptReplayPath(int rank);

}  // namespace tarvel
