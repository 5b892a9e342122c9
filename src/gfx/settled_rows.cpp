#include "gfx/settled_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tarvel {

namespace {

// No blit has a null image, so the first one starts a new watch; with no
// watch no row is settled, and the drawing operations' marks cost nothing.
struct Watch {
  BlitOp op{};
  std::array<bool, kScreenHeight> settled{};
};
Watch Watched;

}  // namespace

Rect BlitUnsettledRows(const BlitOp& op, Pixel* frame) {
  if (!(Watched.op == op)) Watched = {op, {}};
  Rect changed{0, kScreenHeight, kScreenWidth, 0};
  std::array<Pixel, kScreenWidth> before;
  for (int64_t y = 0; y < kScreenHeight; ++y) {
    if (Watched.settled[y]) continue;
    Pixel* row = frame + y * kScreenWidth;
    std::copy(row, row + kScreenWidth, before.begin());
    Blit(op, {0, y, kScreenWidth, y + 1}, frame);
    bool same = std::memcmp(row, before.data(), sizeof before) == 0;
    Watched.settled[y] = same;
    if (!same) {
      changed.y0 = std::min(changed.y0, y);
      changed.y1 = y + 1;
    }
  }
  return changed;
}

void UnsettleRows(int y0, int y1) {
  if (!Watched.op.image) return;
  for (int y = std::max(y0, 0); y <= std::min(y1, kScreenHeight - 1); ++y)
    Watched.settled[y] = false;
}

void UnsettleAllRows() {
  Watched.op = {};
  Watched.settled.fill(false);
}

}  // namespace tarvel
