#include "game/replay_session.h"

#include <cmath>

#include "game/board.h"
#include "game/replay_snapshot.h"
#include "platform/recorder.h"
#include "store/replay_shelf.h"

namespace tarvel {

namespace {

struct Session {
  ReplayRecord record;                     // the game being recorded
  const ReplayRecord* replayed = nullptr;  // the one being replayed, read in place
  bool finished = false;
  bool wasFalling = false;
  int32_t landings = 0;
  ReplayHandlers handlers;
};
Session Current;

// A piece that stops falling while still in play has landed (a level-up
// stops it too, but takes it out of play); seen at every reading and poll.
void CountLandings() {
  if (Current.wasFalling && !PieceFalling && PieceInPlay) ++Current.landings;
  Current.wasFalling = PieceFalling;
}

ReplayEnd Outcome(bool usedUp) {
  const ReplayRecord& r = *Current.replayed;
  ReplayEnd end{false, Score, ElapsedSeconds, Explodes, Current.landings};
  end.matched = usedUp && end.score == r.score && end.time == r.time &&
                end.explodes == r.explodes && end.landings == r.landings;
  return end;
}

void OffTrack() {
  Current.handlers.ended(Outcome(false));
}

void WatcherStop() {
  Current.handlers.watcherStop();
}

}  // namespace

void BeginGameRecording(GameMode mode) {
  if (CurrentSeamMode() == SeamMode::Replaying) return;
  Current = {};
  Current.record.mode = static_cast<int32_t>(mode);
  Current.record.snapshot = TakeSnapshot();
  Current.wasFalling = PieceFalling;
  StartRecording(CountLandings);
}

void EndGameRecording() {
  if (CurrentSeamMode() == SeamMode::Replaying) Current.handlers.ended(Outcome(FinishReplay()));
  if (CurrentSeamMode() != SeamMode::Recording) return;
  ReplayRecord& r = Current.record;
  r.stream = StopRecording();
  r.score = Score;
  r.time = ElapsedSeconds;
  r.explodes = Explodes;
  r.landings = Current.landings;
  r.date = static_cast<int64_t>(std::floor(LastSeamReading()));
  Current.finished = true;
}

void KeepFinishedReplay(const HighScoreTable& table, int rank) {
  std::string file = Current.finished ? EncodeReplay(Current.record) : "";
  KeepReplay(table, rank, Current.record.date, file);
  Current = {};
}

bool StartReplay(const ReplayRecord& record, bool paced, ReplayHandlers handlers,
                 std::string& why) {
  why = OtherRules(record);
  if (!why.empty() || !RestoreSnapshot(record.snapshot, why)) return false;
  Current = {};
  Current.replayed = &record;
  Current.handlers = handlers;
  Current.wasFalling = PieceFalling;
  return StartReplaying(record.stream, paced, {CountLandings, OffTrack, WatcherStop}, why);
}

}  // namespace tarvel
