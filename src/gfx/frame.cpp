#include "gfx/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/rounding.h"
#include "gfx/draw_list.h"
#include "gfx/screen.h"
#include "gfx/settled_rows.h"
#include "platform/recorder.h"

namespace tarvel {

std::array<Pixel, kScreenWidth * kScreenHeight> Screen;
Point Pen{0, 0};
TextPosition TextCursor{1, 1};

namespace {

constexpr double kDefaultRefreshSeconds = 0.016666;

struct Presentation {
  bool locked = false;
  RowFlags changed{};
  // Something was drawn since the last refresh. It is presented even when
  // none of its rows changed: the scripted clock counts presents.
  bool drawn = false;
  double period = kDefaultRefreshSeconds;
  double nextRefresh = 0;
};
Presentation Present;

bool PresentDue() {
  return Present.drawn ||
         std::any_of(Present.changed.begin(), Present.changed.end(), [](bool b) { return b; });
}

// Shows the changed rows and moves on to the next refresh.
void Refresh(double now) {
  if (PresentDue()) {
    PlatformPresent(Screen.data(), Present.changed);
    Present.changed.fill(false);
    Present.drawn = false;
  }
  Present.nextRefresh += Present.period;
  if (Present.nextRefresh <= now) Present.nextRefresh = now + Present.period;
}

// Where sleeps are not sliced, the refresh that falls inside a sleep is made
// at its start: nothing is drawn while the program sleeps, so it shows the
// same frame, and the sleep needs no wake-up for it.
// Takes the sleep's length, not its end: a replay's game clock is not the
// clock the refreshes keep.
void RefreshAhead(double seconds) {
  if (Present.locked || !PresentDue()) return;
  double now = PlatformDisplayClock();
  if (Present.nextRefresh < now + seconds) Refresh(now);
}

}  // namespace

void PresentIfDue() {
  if (Present.locked) return SettleBlits();
  double now = PlatformDisplayClock();
  if (now >= Present.nextRefresh) Refresh(now);
}

void AfterDraw(int y0, int y1) {
  ForgetLastFrame();
  UnsettleRows(y0, y1);
  if (Present.locked) return;
  Present.drawn = true;
  for (int y = std::max(y0, 0); y <= std::min(y1, kScreenHeight - 1); ++y)
    Present.changed[y] = true;
  PresentIfDue();
}

bool InsideFrame() {
  return Present.locked;
}

bool OpenScreen(std::string& why) {
  if (!PlatformOpenWindow(why)) return false;
  double rate = PlatformRefreshRate();
  Present.period = rate > 0 ? 1.0 / rate : kDefaultRefreshSeconds;
  Present.nextRefresh = PlatformDisplayClock();
  Screen.fill(0xFF000000);
  AfterDraw(0, kScreenHeight - 1);
  return true;
}

void SetWindowTitle(const std::string& title) {
  SettleBlits();
  PlatformSetTitle(title);
}

void SetMouse(double x, double y, bool visible) {
  SettleBlits();
  PlatformPumpEvents();
  int32_t px = RoundAway(x);
  int32_t py = RoundAway(y);
  bool move = px >= 0 && Input.focused;
  PlatformSetPointer(move, std::min(px, kScreenWidth - 1), std::clamp(py, 0, kScreenHeight - 1),
                     visible);
}

void LockScreen() {
  PresentIfDue();
  Present.locked = true;
  BeginBlitList();
}

void UnlockScreen() {
  if (!FinishBlitList(Present.changed)) Present.changed.fill(true);
  Present.drawn = true;
  Present.locked = false;
  PresentIfDue();
}

void SleepMs(double ms) {
  SettleBlits();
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
}

void WaitVSync() {
  SleepMs(Present.period * 1000.0);
}

void WaitForRefresh() {
  SettleBlits();
  SleepMs((Present.nextRefresh - PlatformDisplayClock()) * 1000.0);
}

void ClearScreen() {
  PresentIfDue();
  Screen.fill(0xFF000000);
  TextCursor = {1, 1};
  Pen = {320, 240};
  AfterDraw(0, kScreenHeight - 1);
}

void EndProgram(int status) {
  SettleBlits();
  if (!Present.locked && PresentDue()) PlatformPresent(Screen.data(), Present.changed);
  PlatformStop();
  std::fflush(stdout);
  std::exit(status);
}

}  // namespace tarvel
