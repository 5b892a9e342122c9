// Each game recorded as it is played, and one replay played back. RunGame
// begins the recording and the high score screen ends it; the screens in
// between read the platform as always and never know.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_loop.h"
#include "store/high_scores.h"
#include "store/replay_file.h"

namespace tarvel {

// The game's start: takes the snapshot and starts recording (not while a
// replay plays).
void BeginGameRecording(const Game& game, GameMode mode);
// The end of the game's results: the recording waits to be kept; a replay
// being played ends here.
void EndGameRecording(const Game& game);
// After a new high score went in at rank: the recording of its game is kept
// there and the others follow the table.
void KeepFinishedReplay(const HighScoreTable& table, int rank);

// How a replay came out: matched when it used up its recording exactly and
// ended with the results the file states; cut short when the recording ended
// the program before the high score screen (a close request, Esc in the pause).
struct ReplayEnd {
  bool matched = false;
  bool cutShort = false;
  int32_t score = 0;
  int32_t time = 0;
  int32_t explodes = 0;
  int32_t landings = 0;
};
struct ReplayHandlers {
  void (*ended)(const ReplayEnd& end) = nullptr;  // never returns
  void (*watcherStop)() = nullptr;                // never returns
};
// Called as the program ends: while a replay plays, the end is the replay's,
// reported through its handler as cut short (never returns then).
void EndOfProgramDuringReplay();
// Puts the game's starting state back into game and starts its stream; RunGame
// in the file's mode then plays it. The record is read in place: it must
// outlive the replay. False, with the reason, for a file that cannot be played.
bool StartReplay(Game& game, const ReplayRecord& record, bool paced, ReplayHandlers handlers,
                 std::string& why);

}  // namespace tarvel
