/*
 * Sits between the program and the platform's clock, event pump and key buffer, in one of three
 * modes held in a single shared state. While recording, each clock reading or pump is written out
 * with the current input and the keys taken since the last one. While replaying, the same two
 * calls instead pull the next record, load its input and return its recorded reading. The program
 * must therefore ask in exactly the recorded order; a mismatch or a stop by the watcher ends the
 * replay.
 */
#include "platform/recorder.h"

#include <algorithm>
#include <optional>

#include "platform/keys.h"
#include "platform/seam_codec.h"

namespace tarvel {

namespace {

// A paced replay waits at most this long at one reading, so a gap in the
// recording does not leave the window deaf to the watcher.
constexpr double kLongestPace = 0.25;

struct Seam {
  SeamMode mode = SeamMode::Live;
  SeamWriter writer;
  std::vector<KeyEntry> newKeys;  // entries taken since the last record
  double lastReading = 0;
  std::optional<SeamReader> reader;
  ReplayCalls calls;
  bool paced = false;
  bool anchored = false;
  double liveMinusRecorded = 0;
  bool watcherStopped = false;
  SeamCall observer = nullptr;
};
Seam State;

void Observe() {
  if (State.observer) State.observer();
}

// Falls back to the live world if a handler ever returns.
void Leave(SeamCall call) {
  if (call) call();
  State.mode = SeamMode::Live;
  State.reader.reset();
}

// Advances the replay by one record, which must be of the wanted kind. The watcher's stop is
// checked first, so no further record is used up after it. On false the mode is already Live and
// the reader gone, so callers must not touch the reader.
bool NextIs(SeamEvent wanted) {
  if (State.watcherStopped) {
    Leave(State.calls.watcherStop);
    return false;
  }
  if (State.reader->Next() != wanted) {
    Leave(State.calls.offTrack);
    return false;
  }
  PutScalars(State.reader->State(), Input);
  for (const KeyEntry& entry : State.reader->Keys()) {
    // Recorded keys beyond the buffer's limit are dropped.
    if (Input.keys.size() < kKeyBufferLimit) Input.keys.push_back(entry);
  }
  return true;
}

// The first reading fixes the offset between the clocks. With live 100 and recorded 40 it is 60; a
// later reading of 41 at live 100.4 is 0.6 ahead, and the wait is cut to 0.25.
void Pace(double live, double reading) {
  if (!State.paced) return;
  if (!State.anchored) {
    State.liveMinusRecorded = live - reading;
    State.anchored = true;
  }
  double ahead = reading + State.liveMinusRecorded - live;
  if (ahead > 0) PlatformSleep(std::min(ahead, kLongestPace));
}

}  // namespace

SeamMode CurrentSeamMode() {
  return State.mode;
}

void StartRecording(SeamCall observer) {
  State = {};
  State.mode = SeamMode::Recording;
  State.observer = observer;
  State.writer.Start(ScalarsOf(Input), {Input.keys.begin(), Input.keys.end()});
}

std::vector<uint8_t> StopRecording() {
  State.mode = SeamMode::Live;
  State.observer = nullptr;
  return State.writer.Take();
}

double LastSeamReading() {
  return State.lastReading;
}

bool StartReplaying(const std::vector<uint8_t>& stream, bool paced, ReplayCalls calls,
                    std::string& why) {
  // Checked before anything is reset, so a refused stream leaves the state and the input as they
  // were.
  if (!CheckSeamStream(stream, why)) return false;
  State = {};
  State.reader.emplace(stream);
  // The first record is the starting input that StartRecording wrote, so it replaces the key
  // buffer where later records append to it.
  State.reader->Next();
  PutScalars(State.reader->State(), Input);
  Input.keys.assign(State.reader->Keys().begin(), State.reader->Keys().end());
  State.mode = SeamMode::Replaying;
  State.paced = paced;
  State.calls = calls;
  State.observer = calls.observer;
  return true;
}

bool ReplayUsedUp() {
  // The mode is tested first because there is a reader only during a replay.
  return State.mode == SeamMode::Replaying && State.reader->AtEnd();
}

double SeamClock(double live) {
  if (State.mode == SeamMode::Recording) {
    State.writer.Clock(ScalarsOf(Input), State.newKeys, live);
    State.newKeys.clear();
    // Set before the observer runs, so that LastSeamReading gives it this reading.
    State.lastReading = live;
    Observe();
    return live;
  }
  if (State.mode != SeamMode::Replaying || !NextIs(SeamEvent::Clock)) return live;
  double reading = State.reader->Reading();
  Pace(live, reading);
  State.lastReading = reading;
  Observe();
  return reading;
}

void SeamPump() {
  if (State.mode == SeamMode::Recording) {
    State.writer.Pump(ScalarsOf(Input), State.newKeys);
    State.newKeys.clear();
    Observe();
  } else if (State.mode == SeamMode::Replaying && NextIs(SeamEvent::Pump)) {
    Observe();
  }
}

bool SeamTakesKey(const KeyEntry& entry) {
  if (State.mode == SeamMode::Recording) State.newKeys.push_back(entry);
  if (State.mode != SeamMode::Replaying) return true;
  bool esc = entry.kind == KeyKind::Char && entry.code == 27;
  // Only noted here; NextIs acts on it at the next reading or pump. The key itself is refused like
  // any other outside key, since a replay's keys come from its records.
  if (esc || entry.kind == KeyKind::Close) State.watcherStopped = true;
  return false;
}

}  // namespace tarvel
