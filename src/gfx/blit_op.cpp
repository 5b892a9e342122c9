/*
 * Draws the part of a blit that falls inside a clip rectangle, row by row, so whole frames and
 * single changed places share one loop.
 */
#include "gfx/blit_op.h"

#include <algorithm>
#include <cstring>

#include "gfx/kernels.h"

namespace tarvel {

Rect Blit(const BlitOp& op, const Rect& clip, Pixel* frame) {
  Rect part{std::max(op.left, clip.x0), std::max(op.top, clip.y0),
            std::min(op.left + op.width, clip.x1), std::min(op.top + op.height, clip.y1)};
  if (part.Empty()) return part;
  const Kernels& k = ActiveKernels();
  int count = static_cast<int>(part.x1 - part.x0);
  for (int64_t row = part.y0; row < part.y1; ++row) {
    // Skips the clipped rows and columns of the image: with left at -10 and part.x0 at 0, each row
    // is read from column 10.
    const Pixel* src = op.image->pixels.data() + (row - op.top) * op.width + (part.x0 - op.left);
    Pixel* dst = frame + row * kScreenWidth + part.x0;
    switch (op.mode) {
      case PutMode::Copy:
        std::memcpy(dst, src, count * sizeof(Pixel));
        break;
      case PutMode::Masked:
        k.masked(dst, src, count);
        break;
      case PutMode::Blend:
        k.blend(dst, src, count, op.alpha);
        break;
    }
  }
  return part;
}

}  // namespace tarvel
