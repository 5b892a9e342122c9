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
// Once the table with a new entry at rank is saved, and only then: the new
// replay (unless it is empty) is written, each kept one is renamed to the
// rank of its entry in the saved table, and only the files the saved table
// no longer lists are deleted. A save that failed, or a kill at any point,
// never costs the replay of an entry the table on disk holds. Says how the
// new replay's save went.
SaveResult KeepReplay(const HighScoreTable& saved, int rank, int64_t date,
                      const std::string& replay);
// The path of the replay kept for a rank, or "" when there is none.
std::string KeptReplayPath(int rank);

}  // namespace tarvel
