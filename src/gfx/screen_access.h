// The one path from a draw to the window. Three things keep track of what the
// window must be shown: the blit list (what the last locked frame drew), the
// settled rows (where a repeated blend changes nothing) and the rows to
// present. The layer's operations reach the frame only through the guards
// here, and the guards tell all three: opening one draws the blits that wait
// for the unlock, and a ScreenDraw marks the rows it handed out when it
// closes. Only this module names Screen; a test over the sources holds that,
// so a new operation cannot write the frame behind their backs.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gfx/blit_op.h"

namespace tarvel {

// The frame as every call before this one drew it: the blits kept for the
// unlock are drawn first. Every operation of the layer opens one before it
// looks at the frame or hands control to the platform (pumping, sleeping,
// presenting), where the scripted platform's hook may look at it.
class ScreenAccess {
 public:
  ScreenAccess() : frame_(Settled()) {}
  ScreenAccess(const ScreenAccess&) = delete;
  ScreenAccess& operator=(const ScreenAccess&) = delete;
  // The whole frame, row by row.
  const Pixel* Pixels() const { return frame_; }

 private:
  static const Pixel* Settled();
  const Pixel* frame_;
};

// The only way to write the frame. Opening one settles it as a ScreenAccess
// does (an operation that reads what it draws over opens one of those first)
// and shows a refresh that fell due, so that shows the frame as it was before
// this draw; closing it marks the rows handed out as changed, as every
// drawing operation must. Both are inline: the primitives open one per call,
// thousands a frame.
class ScreenDraw {
 public:
  ScreenDraw() { Open(); }
  ~ScreenDraw() {
    if (top_ <= bottom_) Close(top_, bottom_);
  }
  ScreenDraw(const ScreenDraw&) = delete;
  ScreenDraw& operator=(const ScreenDraw&) = delete;
  // Rows top to bottom (inclusive, on the screen; none when bottom < top) to
  // write. Returns the frame's first pixel, so rows keep their numbers.
  Pixel* Rows(int64_t top, int64_t bottom) {
    if (top <= bottom) {
      top_ = std::min(top_, top);
      bottom_ = std::max(bottom_, bottom);
    }
    return Screen.data();
  }

 private:
  static void Open();
  static void Close(int64_t top, int64_t bottom);
  int64_t top_ = kScreenHeight;
  int64_t bottom_ = -1;
};

// PutImage's way: under the lock the blit waits in the list; outside it a
// blit spanning the screen skips the rows it settled; else it is drawn now.
void DrawBlit(const BlitOp& op);
// Shows the changed rows when the display's next refresh has come (under the
// lock it only settles the frame). Every call of the screen layer makes it
// first, so a refresh that fell due while the program was busy shows what the
// frame held then, as a display running on its own would have.
void PresentIfDue();
// The frame black and shown at the first refresh, timed by the display's rate.
void StartPresenting();
// Where sleeps are not sliced, the refresh that falls within the next
// seconds is made now: nothing is drawn while the program sleeps.
void RefreshAhead(double seconds);
// What was drawn and not yet shown, shown now: the program is ending.
void PresentNow();
// Whether the screen is locked for a frame.
bool InsideFrame();
double RefreshPeriod();
// When the display's next refresh comes, by PlatformDisplayClock.
double NextRefresh();

}  // namespace tarvel
