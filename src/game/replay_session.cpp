#include "game/replay_session.h"

#include <cmath>

#include "game/replay_snapshot.h"
#include "platform/recorder.h"
#include "store/replay_shelf.h"

namespace tarvel {

namespace {

struct Session {
  const Game* game = nullptr;  // the game being recorded or replayed
  ReplayRecord record;         // its recording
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
  const ReplayRecord& r = Current.record;
  const Game& game = *Current.game;
  ReplayEnd end{false, false, game.Score, game.ElapsedSeconds, game.Explodes, Current.landings};
  end.matched = usedUp && end.score == r.score && end.time == r.time &&
                end.explodes == r.explodes && end.landings == r.landings;
  return end;
}

void Report(const ReplayEnd& end) {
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
  if (CurrentSeamMode() == SeamMode::Replaying) Report(Outcome(ReplayUsedUp()));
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
  std::string file = Current.finished ? EncodeReplay(Current.record) : "";
  KeepReplay(table, rank, Current.record.date, file);
  Current = {};
}

void EndOfProgramDuringReplay() {
  if (CurrentSeamMode() != SeamMode::Replaying || Current.reported) return;
  ReplayEnd end = Outcome(false);
  end.cutShort = true;
  Report(end);
}

bool StartReplay(Game& game, const ReplayRecord& record, bool paced, ReplayHandlers handlers,
                 std::string& why) {
  if (!RestoreSnapshot(game, record.snapshot, why)) return false;
  Current = {};
  Current.game = &game;
  Current.record = record;
  Current.handlers = handlers;
  Current.wasFalling = game.PieceFalling;
  return StartReplaying(record.stream, paced, {CountLandings, OffTrack, WatcherStop}, why);
}

}  // namespace tarvel
