#include "platform/recorder.h"

#include <algorithm>
#include <optional>

#include "platform/keys.h"
#include "platform/seam_codec.h"

namespace tarvel {

namespace {

struct Seam {
  SeamMode mode = SeamMode::Live;
  SeamWriter writer;
  std::vector<KeyEntry> newKeys;  // entries taken since the last record
  double lastReading = 0;
  std::optional<SeamReader> reader;
  ReplayCalls calls;
  bool paced = false;
  bool anchored = false;
  double due = 0;  // on the watcher's clock, when the reading being paced is due
  bool watcherStopped = false;
  bool readingWatcher = false;  // a pump for the watcher's input alone
  SeamCall observer = nullptr;
};
Seam State;

void Observe() {
  if (State.observer) State.observer();
}

// The replay is over before the handler runs, so that the program's end does
// not meet it again; if a handler ever returns, the live world answers.
void Leave(SeamCall call) {
  State.mode = SeamMode::Live;
  State.reader.reset();
  if (call) call();
}

bool StopsForWatcher() {
  if (!State.watcherStopped) return false;
  Leave(State.calls.watcherStop);
  return true;
}

bool NextIs(SeamEvent wanted) {
  if (StopsForWatcher()) return false;
  if (State.reader->Next() != wanted) {
    Leave(State.calls.offTrack);
    return false;
  }
  return true;
}

// The recorded input in place of the live one, unless the watcher stopped.
bool Answer() {
  if (StopsForWatcher()) return false;
  PutScalars(State.reader->State(), Input);
  for (const KeyEntry& entry : State.reader->Keys()) {
    if (Input.keys.size() < kKeyBufferLimit) Input.keys.push_back(entry);
  }
  return true;
}

// The platform's pump, for the watcher's Esc and close request: the
// recording is not asked, and the input the pump leaves is replaced by the
// recorded one before the program sees it.
void ReadWatcher() {
  State.readingWatcher = true;
  PlatformPumpEvents();
  State.readingWatcher = false;
}

void Pace(double live, double reading) {
  if (!State.paced) return;
  if (State.anchored) {
    State.due += std::clamp(reading - State.lastReading, 0.0, kLongestPace);
  } else {
    State.due = live;
    State.anchored = true;
  }
  for (double ahead = State.due - live; ahead > 0 && !State.watcherStopped;
       ahead = State.due - PlatformDisplayClock()) {
    PlatformSleep(std::min(ahead, kPaceSlice));
    ReadWatcher();
  }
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

bool StartReplaying(std::span<const uint8_t> stream, bool paced, ReplayCalls calls,
                    std::string& why) {
  if (!CheckSeamStream(stream, why)) return false;
  State = {};
  State.reader.emplace(stream);
  State.reader->Next();
  PutScalars(State.reader->State(), Input);
  Input.keys.assign(State.reader->Keys().begin(), State.reader->Keys().end());
  State.mode = SeamMode::Replaying;
  State.paced = paced;
  State.calls = calls;
  State.observer = calls.observer;
  return true;
}

bool FinishReplay() {
  const bool usedUp = State.mode == SeamMode::Replaying && State.reader->AtEnd();
  State.mode = SeamMode::Live;
  State.reader.reset();
  return usedUp;
}

bool SeamAnswersWaits() {
  return State.mode == SeamMode::Replaying && State.paced;
}

double SeamClock(double live) {
  if (State.mode == SeamMode::Recording) {
    State.writer.Clock(ScalarsOf(Input), State.newKeys, live);
    State.newKeys.clear();
    State.lastReading = live;
    Observe();
    return live;
  }
  if (State.mode != SeamMode::Replaying || !NextIs(SeamEvent::Clock)) return live;
  const double reading = State.reader->Reading();
  Pace(live, reading);
  if (!Answer()) return live;
  State.lastReading = reading;
  Observe();
  return reading;
}

void SeamPump() {
  if (State.readingWatcher) return;
  if (State.mode == SeamMode::Recording) {
    State.writer.Pump(ScalarsOf(Input), State.newKeys);
    State.newKeys.clear();
    Observe();
  } else if (State.mode == SeamMode::Replaying && NextIs(SeamEvent::Pump) && Answer()) {
    Observe();
  }
}

bool SeamTakesKey(const KeyEntry& entry) {
  if (State.mode == SeamMode::Recording) State.newKeys.push_back(entry);
  if (State.mode != SeamMode::Replaying) return true;
  bool esc = entry.kind == KeyKind::Char && entry.code == 27;
  if (esc || entry.kind == KeyKind::Close) State.watcherStopped = true;
  return false;
}

void SeamStop() {
  if (State.mode == SeamMode::Replaying) Leave(State.calls.offTrack);
}

}  // namespace tarvel
