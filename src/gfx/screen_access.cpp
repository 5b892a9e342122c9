#include "gfx/screen_access.h"

#include "gfx/draw_list.h"
#include "gfx/settled_rows.h"

namespace tarvel {

std::array<Pixel, kScreenWidth * kScreenHeight> Screen;

namespace {

constexpr double kDefaultRefreshSeconds = 0.016666;

struct Presentation {
  bool locked = false;
  // The locked frame's blits go to the list; never outside the lock.
  bool collecting = false;
  RowFlags changed{};
  // Something was drawn since the last refresh. It is presented even when
  // none of its rows changed: the scripted clock counts presents.
  bool drawn = false;
  double period = kDefaultRefreshSeconds;
  double nextRefresh = 0;
};
Presentation Present;

// The blits that wait are drawn; the rows they wrote are not known, so no
// row stays settled.
void SettleFrame() {
  if (!Present.collecting) return;
  Present.collecting = false;
  if (SettleBlits(Screen.data())) UnsettleAllRows();
}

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

// PresentIfDue once the frame is settled.
void RefreshIfDue() {
  if (Present.locked) return;
  double now = PlatformDisplayClock();
  if (now >= Present.nextRefresh) Refresh(now);
}

// Rows y0..y1 were written outside the list: the list's last frame no longer
// shows, the rows are not settled, and outside a frame they show by
// themselves (none when y1 < y0, which still makes a refresh due).
void AfterDraw(int y0, int y1) {
  ForgetLastFrame();
  UnsettleRows(y0, y1);
  if (Present.locked) return;
  Present.drawn = true;
  for (int y = std::max(y0, 0); y <= std::min(y1, kScreenHeight - 1); ++y)
    Present.changed[y] = true;
  RefreshIfDue();
}

}  // namespace

const Pixel* ScreenAccess::Settled() {
  SettleFrame();
  return Screen.data();
}

void ScreenDraw::Open() {
  SettleFrame();
  RefreshIfDue();
}

void ScreenDraw::Close(int64_t top, int64_t bottom) {
  AfterDraw(static_cast<int>(top), static_cast<int>(bottom));
}

void DrawBlit(const BlitOp& op) {
  if (Present.collecting && DeferBlit(op)) return;
  PresentIfDue();
  if (SpansScreen(op) && !Present.locked) {
    Rect changed = BlitUnsettledRows(op, Screen.data());
    return AfterDraw(static_cast<int>(changed.y0), static_cast<int>(changed.y1 - 1));
  }
  Rect drawn = Blit(op, kWholeScreen, Screen.data());
  if (!drawn.Empty()) AfterDraw(static_cast<int>(drawn.y0), static_cast<int>(drawn.y1 - 1));
}

void PresentIfDue() {
  SettleFrame();
  RefreshIfDue();
}

void StartPresenting() {
  double rate = PlatformRefreshRate();
  Present.period = rate > 0 ? 1.0 / rate : kDefaultRefreshSeconds;
  Present.nextRefresh = PlatformDisplayClock();
  Screen.fill(0xFF000000);
  AfterDraw(0, kScreenHeight - 1);
}

void LockScreen() {
  PresentIfDue();
  Present.locked = true;
  Present.collecting = true;
  BeginBlitList();
}

void UnlockScreen() {
  bool listed = Present.collecting && FinishBlitList(Screen.data(), Present.changed);
  Present.collecting = false;
  if (listed) {
    UnsettleAllRows();
  } else {
    Present.changed.fill(true);
  }
  Present.drawn = true;
  Present.locked = false;
  PresentIfDue();
}

// Takes the sleep's length, not its end: a replay's game clock is not the
// clock the refreshes keep.
void RefreshAhead(double seconds) {
  if (Present.locked || !PresentDue()) return;
  double now = PlatformDisplayClock();
  if (Present.nextRefresh < now + seconds) Refresh(now);
}

bool InsideFrame() {
  return Present.locked;
}

void PresentNow() {
  SettleFrame();
  if (!Present.locked && PresentDue()) PlatformPresent(Screen.data(), Present.changed);
}

double RefreshPeriod() {
  return Present.period;
}

double NextRefresh() {
  return Present.nextRefresh;
}

}  // namespace tarvel
