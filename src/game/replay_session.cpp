#include "game/replay_session.h"

#include <cmath>

#include "game/replay_snapshot.h"
#include "platform/recorder.h"
#include "store/replay_shelf.h"

namespace tarvel {

namespace {

struct Session {
  const Game* game = nullptr;              // the game being recorded or replayed
  ReplayRecord record;                     // the game being recorded
  const ReplayRecord* replayed = nullptr;  // the one being replayed, read in place
  bool finished = false;
  bool reported = false;  // a replay's end has been handed to its handler
  bool wasFalling = false;
  int32_t landings = 0;
  ReplayHandlers handlers;
};
Session Current;

// A piece that stops falling while still in play has landed (a level-up
// stops it too, but takes it out of play); seen at every reading and poll.
void CountLandings() {
  const Game& game = *Current.game;
  if (Current.wasFalling && !game.PieceFalling && game.PieceInPlay) ++Current.landings;
  Current.wasFalling = game.PieceFalling;
}

ReplayEnd Outcome(bool usedUp) {
  const ReplayRecord& r = *Current.replayed;
  const Game& game = *Current.game;
  ReplayEnd end{false, false, game.Score, game.ElapsedSeconds, game.Explodes, Current.landings};
  end.matched = usedUp && end.score == r.score && end.time == r.time &&
                end.explodes == r.explodes && end.landings == r.landings;
  return end;
}

// Once only: the handler's own end of the program does not report again.
void Report(const ReplayEnd& end) {
  if (Current.reported) return;
  Current.reported = true;
  Current.handlers.ended(end);
}

void OffTrack() {
  Report(Outcome(false));
}

// The watcher's own choice: the program ends as the watcher asked.
void WatcherStop() {
  Current.reported = true;
  Current.handlers.watcherStop();
}

}  // namespace

void BeginGameRecording(const Game& game, GameMode mode) {
  if (CurrentSeamMode() == SeamMode::Replaying) return;
  Current = {};
  Current.game = &game;
  Current.record.mode = static_cast<int32_t>(mode);
  Current.record.snapshot = TakeSnapshot(game);
  Current.wasFalling = game.PieceFalling;
  StartRecording(CountLandings);
}

void EndGameRecording(const Game& game) {
  if (CurrentSeamMode() == SeamMode::Replaying) Report(Outcome(FinishReplay()));
  if (CurrentSeamMode() != SeamMode::Recording) return;
  ReplayRecord& r = Current.record;
  r.stream = StopRecording();
  r.score = game.Score;
  r.time = game.ElapsedSeconds;
  r.explodes = game.Explodes;
  r.landings = Current.landings;
  r.date = static_cast<int64_t>(std::floor(LastSeamReading()));
  Current.finished = true;
}

void KeepFinishedReplay(const HighScoreTable& table, int rank) {
  // KeepReplay is called even without a finished recording, so that the other replays still follow
  // the table.
  std::string file = Current.finished ? EncodeReplay(Current.record) : "";
  KeepReplay(table, rank, Current.record.date, file);
  Current = {};
}

void EndOfProgramDuringReplay() {
  if (CurrentSeamMode() != SeamMode::Replaying || Current.reported) return;
  FinishReplay();
  ReplayEnd end = Outcome(false);
  end.cutShort = true;
  Report(end);
}

bool StartReplay(Game& game, const ReplayRecord& record, bool paced, ReplayHandlers handlers,
                 std::string& why) {
  why = OtherRules(record);
  if (!why.empty() || !RestoreSnapshot(game, record.snapshot, why)) return false;
  Current = {};
  Current.game = &game;
  Current.replayed = &record;
  Current.handlers = handlers;
  Current.wasFalling = game.PieceFalling;
  return StartReplaying(record.stream, paced, {CountLandings, OffTrack, WatcherStop}, why);
}

}  // namespace tarvel
