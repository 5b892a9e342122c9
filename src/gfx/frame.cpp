// Opening the window, its title and pointer, the pauses and the frame's clearing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/rounding.h"
#include "gfx/screen.h"
#include "gfx/screen_access.h"
#include "platform/recorder.h"

namespace tarvel {

namespace {

// A platform that sleeps until input still looks again this often.
constexpr double kLongestIdleSeconds = 10.0;

}  // namespace

Point Pen{0, 0};
TextPosition TextCursor{1, 1};

bool OpenScreen(std::string& why) {
  if (!PlatformOpenWindow(why)) return false;
  StartPresenting();
  return true;
}

void SetWindowTitle(const std::string& title) {
  ScreenAccess settled;
  PlatformSetTitle(title);
}

void SetMouse(double x, double y, bool visible) {
  ScreenAccess settled;
  PlatformPumpEvents();
  int32_t px = RoundAway(x);
  int32_t py = RoundAway(y);
  bool move = px >= 0 && Input.focused;
  PlatformSetPointer(move, std::min(px, kScreenWidth - 1), std::clamp(py, 0, kScreenHeight - 1),
                     visible);
}

// Where sleeps are not sliced, the refresh that falls inside a sleep is made
// at its start: nothing is drawn while the program sleeps, so it shows the
// same frame, and the sleep needs no wake-up for it.
void SleepMs(double ms) {
  ScreenAccess settled;
  double end = PlatformNow() + (ms > 0 ? ms / 1000.0 : 0);
  double slice = PlatformSleepSlice();
  for (;;) {
    PlatformPumpEvents();
    PresentIfDue();
    double left = end - PlatformNow();
    if (!(left > 0)) return;
    // A paced replay waits at its next reading for the time this one recorded,
    // however it was sliced: a wait of its own would be on top of that.
    if (SeamAnswersWaits()) continue;
    if (slice <= 0) RefreshAhead(left);
    PlatformSleep(slice > 0 ? std::min(left, slice) : left);
  }
}

void AwaitInput(double ms) {
  if (PlatformSleepSlice() > 0) {
    if (ms > 0) SleepMs(ms);
    return;
  }
  WaitForRefresh();
  // That refresh showed the picture; a replay's waits are the seam's own.
  if (CurrentSeamMode() == SeamMode::Live) PlatformAwaitEvent(kLongestIdleSeconds);
}

void WaitVSync() {
  SleepMs(RefreshPeriod() * 1000.0);
}

void WaitForRefresh() {
  ScreenAccess settled;
  SleepMs((NextRefresh() - PlatformDisplayClock()) * 1000.0);
}

void ClearScreen() {
  ScreenDraw draw;
  std::fill_n(draw.Rows(0, kScreenHeight - 1), kScreenWidth * kScreenHeight, 0xFF000000);
  TextCursor = {1, 1};
  Pen = {320, 240};
}

void EndProgram(int status) {
  PresentNow();
  PlatformStop();
  std::fflush(stdout);
  std::exit(status);
}

}  // namespace tarvel
