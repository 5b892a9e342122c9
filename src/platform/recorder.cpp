#include "platform/recorder.h"

#include <algorithm>
#include <cmath>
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
  double firstReading = 0;
  // The recorded time the readings given out call for, and the recorded time
  // the watcher has seen go by, at the watcher's pace.
  double due = 0;
  double watched = 0;
  double lastLive = 0;  // the watcher's clock when watched was brought up to date
  bool paused = false;
  bool fast = false;
  bool pauseHeld = false;
  bool watcherStopped = false;
  bool readingWatcher = false;  // a pump for the watcher's input alone
  SeamCall observer = nullptr;
};
Seam State;

void Observe() {
  if (State.observer) State.observer();
}

// The replay is over before the handler runs, so that the program's end does
// not meet it again; if a handler ever returns, the live world answers. The
// mark goes from the picture with it.
void Leave(SeamCall call) {
  State.mode = SeamMode::Live;
  State.reader.reset();
  PlatformShowMark();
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

// How fast the recording plays on the watcher's clock.
double Rate() {
  if (State.paused) return 0;
  return State.fast ? kFastPace : 1;
}

// A step of the watcher's clock longer than any wait is the machine set aside
// (or its clock set), not time the watcher saw the replay play.
void Watch(double live) {
  State.watched += std::clamp(live - State.lastLive, 0.0, kLongestPace) * Rate();
  State.lastLive = live;
}

void Pace(double live, double reading) {
  if (!State.paced) return;
  if (State.anchored) {
    State.due += std::clamp(reading - State.lastReading, 0.0, kLongestPace);
  } else {
    State.anchored = true;
    State.firstReading = reading;
    State.lastLive = live;
  }
  Watch(live);
  while (State.watched < State.due && !State.watcherStopped) {
    const double rate = Rate();
    PlatformSleep(rate > 0 ? std::min((State.due - State.watched) / rate, kPaceSlice) : kPaceSlice);
    ReadWatcher();
    PlatformShowMark();
    Watch(PlatformDisplayClock());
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

ReplayView CurrentReplayView() {
  if (State.mode != SeamMode::Replaying || !State.paced) return {};
  const double played =
      std::clamp(State.lastReading - State.firstReading, 0.0, double{kLongestMarkSeconds});
  return {true, State.paused, State.fast, static_cast<int32_t>(std::nearbyint(played))};
}

bool RenewMark(ReplayView& shown, bool frameUnder) {
  const ReplayView now = CurrentReplayView();
  if (now == shown && !(now.shown && frameUnder)) return false;
  shown = now;
  return true;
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
  Leave(nullptr);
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

bool SeamTakesKeyState(int32_t scancode, bool down) {
  if (State.mode != SeamMode::Replaying) return true;
  if (scancode == kKeyP) {
    if (down && !State.pauseHeld) State.paused = !State.paused;
    State.pauseHeld = down;
  }
  if (scancode == kKeyRight) State.fast = down;
  return false;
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

void SeamStop() {
  if (State.mode == SeamMode::Replaying) Leave(State.calls.offTrack);
}

}  // namespace tarvel
