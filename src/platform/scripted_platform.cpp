// The platform of the headless runner: no window, a virtual clock that moves
// only when the program sleeps, polls or presents, and input that the runner
// injects from its hook.
#include "platform/scripted_platform.h"

#include <algorithm>
#include <cmath>

#include "platform/pad.h"
#include "platform/recorder.h"

namespace tarvel {

ScriptedWindow Scripted;

bool PlatformStart(int, char**, std::string&) {
  PlatformHook();
  return true;
}

bool PlatformOpenWindow(std::string&) {
  Scripted.open = true;
  PlatformHook();
  return true;
}

void PlatformSetTitle(const std::string& title) {
  Scripted.title = title;
  PlatformHook();
}

void PlatformSetPointer(bool move, int x, int y, bool visible) {
  if (move) {  // like a warp on a real display, this brings the pointer into the window
    Input.mouseX = x;
    Input.mouseY = y;
    Input.mouseInside = true;
  }
  Scripted.pointerVisible = visible;
  PlatformHook();
}

void PlatformPresent(const uint32_t* frame, const RowFlags& rows) {
  for (int y = 0; y < kScreenHeight; ++y) {
    if (!rows[y]) continue;
    std::copy(frame + y * kScreenWidth, frame + (y + 1) * kScreenWidth,
              Scripted.pixels.begin() + y * kScreenWidth);
  }
  ++Scripted.presents;
  Scripted.micros += kFrameStepMicros;
  PlatformHook();
}

// The scripted window shows the frame alone: its replays are checked, not watched.
void PlatformShowMark() {}

namespace {

double Seconds() {
  return Scripted.start + static_cast<double>(Scripted.micros) / 1e6;
}

}  // namespace

void PlatformPumpEvents() {
  Scripted.micros += kPollStepMicros;
  PlatformHook();
  if (PadMovePointer(Seconds(), Input.mouseX, Input.mouseY)) Input.mouseInside = true;
  SeamPump();
}

double PlatformNow() {
  return SeamClock(PlatformDisplayClock());
}

double PlatformDisplayClock() {
  PlatformHook();
  return Seconds();
}

void PlatformSleep(double seconds) {
  // Rounded up to the clock's resolution, so that every sleep moves time on.
  if (seconds > 0) Scripted.micros += static_cast<int64_t>(std::ceil(std::min(seconds, 1e6) * 1e6));
  PlatformHook();
}

// Neither calls the hook: scripted runs see the platform calls they always did.
void PlatformAwaitEvent(double) {}

double PlatformSleepSlice() {
  return Scripted.sleepSlice;
}

double PlatformRefreshRate() {
  return kScriptedRefreshRate;
}

void PlatformStop() {
  SeamStop();
  Scripted.ended = true;
  PlatformHook();
}

}  // namespace tarvel
