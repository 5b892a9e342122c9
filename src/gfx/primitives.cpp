// Filled boxes, circles and the flood fill, opaque or translucent by the
// colour's alpha byte.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/rounding.h"
#include "gfx/kernels.h"
#include "gfx/screen.h"
#include "gfx/screen_access.h"

namespace tarvel {

namespace {

bool Opaque(Pixel colour) {
  return (colour >> 24) == 0xFF;
}

// Fills x0..x1 (inclusive, already ordered) of one row of frame, cut at the
// screen's edge.
void FillSpan(Pixel* frame, const Kernels& k, int64_t row, int64_t x0, int64_t x1, Pixel colour) {
  if (row < 0 || row >= kScreenHeight) return;
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, kScreenWidth - 1);
  if (x0 > x1) return;
  Pixel* dst = frame + row * kScreenWidth + x0;
  int count = static_cast<int>(x1 - x0 + 1);
  if (Opaque(colour)) {
    std::fill(dst, dst + count, colour);
  } else {
    k.fill(dst, count, colour);
  }
}

// Whole part toward zero, kept in a range where the cast is defined; the
// spans are clipped to the screen afterwards anyway.
int64_t TruncClamped(double v) {
  return static_cast<int64_t>(std::clamp(v, -1e9, 1e9));
}

struct Region {
  std::vector<uint8_t> inside;  // by pixel, row by row
  int top;
  int bottom;
};

// The pixels reachable from the seed through pixels not of colour, found with
// an explicit stack so that a region of any size is safe.
Region FindRegion(const Pixel* frame, int32_t sx, int32_t sy, Pixel colour) {
  std::vector<uint8_t> inside(kScreenWidth * kScreenHeight, 0);
  std::vector<int32_t> pending{sy * kScreenWidth + sx};
  inside[pending.back()] = 1;
  int top = sy, bottom = sy;
  while (!pending.empty()) {
    int32_t at = pending.back();
    pending.pop_back();
    int32_t px = at % kScreenWidth, py = at / kScreenWidth;
    top = std::min(top, py);
    bottom = std::max(bottom, py);
    auto visit = [&](int32_t next) {
      if (!inside[next] && frame[next] != colour) {
        inside[next] = 1;
        pending.push_back(next);
      }
    };
    if (px > 0) visit(at - 1);
    if (px < kScreenWidth - 1) visit(at + 1);
    if (py > 0) visit(at - kScreenWidth);
    if (py < kScreenHeight - 1) visit(at + kScreenWidth);
  }
  return {std::move(inside), top, bottom};
}

}  // namespace

void FillBox(double x1, double y1, double x2, double y2, Pixel colour) {
  ScreenDraw draw;
  int64_t ax = RoundAway(x1), ay = RoundAway(y1);
  int64_t bx = RoundAway(x2), by = RoundAway(y2);
  Pen = {static_cast<int32_t>(bx), static_cast<int32_t>(by)};
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  int64_t top = std::max<int64_t>(ay, 0);
  int64_t bottom = std::min<int64_t>(by, kScreenHeight - 1);
  const Kernels& k = ActiveKernels();
  Pixel* frame = draw.Rows(top, bottom);
  for (int64_t row = top; row <= bottom; ++row)
    FillSpan(frame, k, row, ax, bx, colour);
}

void FillBoxFromPen(double x2, double y2, Pixel colour) {
  FillBox(Pen.x, Pen.y, x2, y2, colour);
}

void FillCircle(double x, double y, double radius, Pixel colour) {
  if (!(radius > 0)) return;
  ScreenDraw draw;
  int64_t cx = RoundAway(x), cy = RoundAway(y);
  Pen = {static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
  // Rows above and below take the pixels whose centres lie inside the circle;
  // only rows on the screen are visited, so any radius costs at most 480 rows.
  double reach = std::floor(std::min(radius, 1e9));
  int64_t top = std::max<int64_t>(cy - static_cast<int64_t>(reach), 0);
  int64_t bottom = std::min<int64_t>(cy + static_cast<int64_t>(reach), kScreenHeight - 1);
  Pixel* frame = draw.Rows(top, bottom);
  const Kernels& k = ActiveKernels();
  auto centre = static_cast<double>(cx);  // exact: a rounded screen coordinate
  FillSpan(frame, k, cy, TruncClamped(centre - radius), TruncClamped(centre + radius), colour);
  // The half widths first, so the square roots overlap instead of waiting on the spans.
  std::array<int64_t, kScreenHeight> halves;
  for (int64_t row = top; row <= bottom; ++row) {
    double dy = static_cast<double>(row - cy);
    halves[row - top] = TruncClamped(std::sqrt(radius * radius - dy * dy));
  }
  for (int64_t row = top; row <= bottom; ++row) {
    if (row != cy) FillSpan(frame, k, row, cx - halves[row - top], cx + halves[row - top], colour);
  }
}

void FloodFill(double x, double y, Pixel colour) {
  ScreenAccess settled;
  int32_t sx = RoundAway(x), sy = RoundAway(y);
  if (sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) return;
  if (settled.Pixels()[sy * kScreenWidth + sx] == colour) return;
  ScreenDraw draw;
  Pen = {sx, sy};
  Region region = FindRegion(settled.Pixels(), sx, sy, colour);
  Pixel* frame = draw.Rows(region.top, region.bottom);
  const Kernels& k = ActiveKernels();
  const uint8_t* inside = region.inside.data();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    if (!inside[i]) continue;
    if (Opaque(colour)) {
      frame[i] = colour;
    } else {
      k.fill(&frame[i], 1, colour);
    }
  }
}

}  // namespace tarvel
