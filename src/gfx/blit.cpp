// Images and the three blit modes.
#include <algorithm>
#include <cstring>

#include "core/rounding.h"
#include "gfx/frame.h"
#include "gfx/kernels.h"
#include "gfx/screen.h"

namespace tarvel {

namespace {

// The part of [start, start + length) that lies in [0, limit), or an empty span.
struct Span {
  int64_t from;
  int64_t to;  // exclusive
  bool Empty() const { return from >= to; }
};
Span ClipSpan(int64_t start, int64_t length, int64_t limit) {
  return {std::max<int64_t>(start, 0), std::min<int64_t>(start + length, limit)};
}

}  // namespace

Image CreateImage(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return nullptr;
  auto image = std::make_unique<ImageData>();
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFF00FF);
  return image;
}

void DestroyImage(Image& image) {
  image.reset();
}

void PutImage(double x, double y, const Image& image, PutMode mode, int alpha) {
  if (!image) return;
  PresentIfDue();
  int64_t left = RoundAway(x);
  int64_t top = RoundAway(y);
  Span cols = ClipSpan(left, image->width, kScreenWidth);
  Span rows = ClipSpan(top, image->height, kScreenHeight);
  if (cols.Empty() || rows.Empty()) return;
  const Kernels& k = ActiveKernels();
  int count = static_cast<int>(cols.to - cols.from);
  int a = std::clamp(alpha, 0, 255);
  for (int64_t row = rows.from; row < rows.to; ++row) {
    const Pixel* src = image->pixels.data() + (row - top) * image->width + (cols.from - left);
    Pixel* dst = Screen.data() + row * kScreenWidth + cols.from;
    switch (mode) {
      case PutMode::Copy:
        std::memcpy(dst, src, count * sizeof(Pixel));
        break;
      case PutMode::Masked:
        k.masked(dst, src, count);
        break;
      case PutMode::Blend:
        k.blend(dst, src, count, a);
        break;
    }
  }
  AfterDraw(static_cast<int>(rows.from), static_cast<int>(rows.to - 1));
}

void CaptureImage(double x1, double y1, double x2, double y2, Image& image) {
  if (!image) return;
  int32_t ax = RoundAway(x1), ay = RoundAway(y1), bx = RoundAway(x2), by = RoundAway(y2);
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  if (ax < 0 || ay < 0 || bx >= kScreenWidth || by >= kScreenHeight) return;
  image->width = bx - ax + 1;
  image->height = by - ay + 1;
  image->pixels.resize(static_cast<size_t>(image->width) * image->height);
  for (int32_t row = 0; row < image->height; ++row) {
    const Pixel* src = Screen.data() + (ay + row) * kScreenWidth + ax;
    std::copy(src, src + image->width, image->pixels.data() + row * image->width);
  }
}

void LoadBitmapToScreen(const std::string& path) {
  auto picture = std::make_unique<ImageData>();
  if (!PlatformLoadBitmap(path, picture->pixels, picture->width, picture->height)) return;
  PutImage(0, 0, picture, PutMode::Copy, 0);
}

Pixel ReadPixel(double x, double y) {
  int32_t px = RoundAway(x);
  int32_t py = RoundAway(y);
  if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) return 0xFFFFFFFF;
  return Screen[py * kScreenWidth + px];
}

}  // namespace tarvel
