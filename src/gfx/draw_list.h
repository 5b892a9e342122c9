// Blits made under the lock wait in a list until the unlock. A screen redraws
// its whole picture every pass; when a pass's list covers the screen first and
// matches the last pass's op for op, only the places where the two lists
// differ are drawn again, and only those rows are offered to the display.
#pragma once

#include <cstdint>

#include "gfx/screen.h"

namespace tarvel {

// The last frame's blits are only compared, never drawn: their images may be gone.
struct BlitOp {
  const ImageData* image;
  uint64_t serial;  // the image's serial when the blit was asked for
  int32_t width;
  int32_t height;
  int64_t left;
  int64_t top;
  PutMode mode;
  int alpha;  // already clamped to 0..255
  bool operator==(const BlitOp&) const = default;
};

// Columns x0..x1 and rows y0..y1, ends exclusive.
struct Rect {
  int64_t x0;
  int64_t y0;
  int64_t x1;
  int64_t y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

inline bool SpansScreen(const BlitOp& op) {
  return op.left <= 0 && op.top <= 0 && op.left + op.width >= kScreenWidth &&
         op.top + op.height >= kScreenHeight;
}

// Draws the part of the blit inside clip and returns that part.
Rect Blit(const BlitOp& op, const Rect& clip);

// Starts collecting the blits of a locked frame.
void BeginBlitList();
// Under the lock, keeps the blit for the unlock and returns true.
bool DeferBlit(const BlitOp& op);
// Draws what waits, in order, before anything else looks at or writes the
// screen; the rest of the frame is then drawn as it comes.
void SettleBlits();
// The screen was written outside the list: the next frame draws in full.
void ForgetLastFrame();
// At the unlock, draws the frame's list and marks the rows it may have
// changed; false when the frame was not collected (the caller marks all).
bool FinishBlitList(RowFlags& changed);

}  // namespace tarvel
