/*
 * Places the frame in a window and maps positions both ways. FitFrame makes the Letterbox that
 * WindowToFrame and FrameToWindow work from, so a box holds only for the window size it was made
 * with. Products are widened to long long before the division.
 */
#include "platform/letterbox.h"

#include <algorithm>

#include "platform/platform.h"

namespace tarvel {

namespace {

// floor(a / b) for b > 0, also for a negative a.
int FloorDiv(long long a, long long b) {
  long long q = a / b;
  return static_cast<int>(q * b > a ? q - 1 : q);
}

// ceil(a / b) for a >= 0 and b > 0.
int CeilDiv(long long a, long long b) {
  return static_cast<int>((a + b - 1) / b);
}

}  // namespace

Letterbox FitFrame(int windowWidth, int windowHeight) {
  Letterbox box;
  windowWidth = std::max(windowWidth, 1);
  windowHeight = std::max(windowHeight, 1);
  int whole = std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight);
  // One matching side is enough: 1400 x 960 gets a crisp 1280 x 960, while 1920 x 1080 matches
  // neither side at scale 2 and gets a smooth 1440 x 1080.
  bool exact =
      whole >= 1 && (windowWidth == whole * kScreenWidth || windowHeight == whole * kScreenHeight);
  if (exact) {
    box.width = whole * kScreenWidth;
    box.height = whole * kScreenHeight;
    box.scale = whole;
  } else if (static_cast<long long>(windowWidth) * kScreenHeight <=
             static_cast<long long>(windowHeight) * kScreenWidth) {
    box.width = windowWidth;
    // Adding half the divisor rounds to the nearest pixel: width 1001 gives 750.75, so 751.
    box.height =
        std::max(1, FloorDiv(static_cast<long long>(windowWidth) * kScreenHeight + kScreenWidth / 2,
                             kScreenWidth));
  } else {
    box.height = windowHeight;
    box.width = std::max(
        1, FloorDiv(static_cast<long long>(windowHeight) * kScreenWidth + kScreenHeight / 2,
                    kScreenHeight));
  }
  if (!exact) {
    box.kind = ScaleKind::Smooth;
    box.scale = 0;
  }
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

bool WindowToFrame(const Letterbox& box, int windowX, int windowY, int& frameX, int& frameY) {
  int u = windowX - box.x;
  int v = windowY - box.y;
  if (u < 0 || v < 0 || u >= box.width || v >= box.height) return false;
  frameX = FloorDiv(static_cast<long long>(u) * kScreenWidth, box.width);
  frameY = FloorDiv(static_cast<long long>(v) * kScreenHeight, box.height);
  return true;
}

void FrameToWindow(const Letterbox& box, int frameX, int frameY, int& windowX, int& windowY) {
  // Rounding up finds the first window pixel that WindowToFrame maps back: at width 1440, frame
  // pixel 1 starts at 2.25, so 3.
  windowX = box.x + CeilDiv(static_cast<long long>(frameX) * box.width, kScreenWidth);
  windowY = box.y + CeilDiv(static_cast<long long>(frameY) * box.height, kScreenHeight);
}

// For 2560 x 1440 the result is 2: scale 3 passes on width (9600 <= 10240) but not on height (7200
// > 5760).
int InitialScale(int usableWidth, int usableHeight) {
  int scale = 1;
  // 640 s <= 0.8 w, kept in integers as 5 * 640 s <= 4 w.
  while (5LL * kScreenWidth * (scale + 1) <= 4LL * usableWidth &&
         5LL * kScreenHeight * (scale + 1) <= 4LL * usableHeight) {
    ++scale;
  }
  return scale;
}

}  // namespace tarvel
