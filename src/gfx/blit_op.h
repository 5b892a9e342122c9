// One blit as the layer keeps it, and the loop that draws it into a frame.
// It keeps no state, so the blit list and the settled rows both draw with it
// without knowing of each other.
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

// Draws the part of the blit inside clip into frame (640 x 480, row by row)
// and returns that part.
Rect Blit(const BlitOp& op, const Rect& clip, Pixel* frame);

}  // namespace tarvel
