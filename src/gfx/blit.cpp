// Images and the three blit modes.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "core/rounding.h"
#include "gfx/draw_list.h"
#include "gfx/frame.h"
#include "gfx/kernels.h"
#include "gfx/screen.h"
#include "gfx/settled_rows.h"

namespace tarvel {

namespace {

std::atomic<uint64_t> LastImageSerial{0};

}  // namespace

// Counts up before returning, so the first serial is 1 and draw_list.cpp can start from 0 as no
// image checked yet. The atomic increment gives callers on different threads different numbers.
uint64_t NewImageSerial() {
  return ++LastImageSerial;
}

// Settles first, as the new image may take the place of one a waiting blit draws.
Image CreateImage(int32_t width, int32_t height) {
  SettleBlits();
  // A size below 1 gives a null image, which PutImage and CaptureImage pass over.
  if (width < 1 || height < 1) return nullptr;
  auto image = std::make_unique<ImageData>();
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFF00FF);
  return image;
}

void DestroyImage(Image& image) {
  // Waiting blits hold a bare pointer to the image, so they are drawn before it is freed.
  SettleBlits();
  image.reset();
}

// Draws the part of op inside clip and returns it, possibly empty; x1 and y1 lie one past the last
// pixel. An image 100 wide at left -30 starts 30 pixels into its row and draws 70. The clip must
// itself lie within the screen, as nothing else bounds the writes.
Rect Blit(const BlitOp& op, const Rect& clip) {
  Rect part{std::max(op.left, clip.x0), std::max(op.top, clip.y0),
            std::min(op.left + op.width, clip.x1), std::min(op.top + op.height, clip.y1)};
  if (part.Empty()) return part;
  const Kernels& k = ActiveKernels();
  int count = static_cast<int>(part.x1 - part.x0);
  for (int64_t row = part.y0; row < part.y1; ++row) {
    const Pixel* src = op.image->pixels.data() + (row - op.top) * op.width + (part.x0 - op.left);
    Pixel* dst = Screen.data() + row * kScreenWidth + part.x0;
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

void PutImage(double x, double y, const Image& image, PutMode mode, int alpha) {
  if (!image) return;
  BlitOp op{image.get(),  image->serial, image->width, image->height,
            RoundAway(x), RoundAway(y),  mode,         std::clamp(alpha, 0, 255)};
  // While a list is open the blit is only noted; presenting and reporting changed rows are left to
  // whatever closes the list.
  if (DeferBlit(op)) return;
  PresentIfDue();
  if (SpansScreen(op) && !InsideFrame()) {
    Rect changed = BlitUnsettledRows(op);
    return AfterDraw(static_cast<int>(changed.y0), static_cast<int>(changed.y1 - 1));
  }
  Rect drawn = Blit(op, kWholeScreen);
  // The rectangle ends one past its last row but AfterDraw is given the last row itself, hence the
  // minus 1.
  if (!drawn.Empty()) AfterDraw(static_cast<int>(drawn.y0), static_cast<int>(drawn.y1 - 1));
}

// The corners may come in either order and both are included, so x 20 to 39 gives a width of 20. A
// rectangle that leaves the screen by even one pixel is not clipped: the image stays as it was.
void CaptureImage(double x1, double y1, double x2, double y2, Image& image) {
  if (!image) return;
  SettleBlits();
  int32_t ax = RoundAway(x1), ay = RoundAway(y1), bx = RoundAway(x2), by = RoundAway(y2);
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  if (ax < 0 || ay < 0 || bx >= kScreenWidth || by >= kScreenHeight) return;
  image->width = bx - ax + 1;
  image->height = by - ay + 1;
  image->pixels.resize(static_cast<size_t>(image->width) * image->height);
  // New pixels need a new serial, or the opacity that draw_list.cpp remembers by serial would
  // still describe the old ones.
  image->serial = NewImageSerial();
  for (int32_t row = 0; row < image->height; ++row) {
    const Pixel* src = Screen.data() + (ay + row) * kScreenWidth + ax;
    std::copy(src, src + image->width, image->pixels.data() + row * image->width);
  }
}

void LoadBitmapToScreen(const std::string& path) {
  auto picture = std::make_unique<ImageData>();
  // A picture that cannot be loaded leaves the screen unchanged.
  if (!PlatformLoadBitmap(path, picture->pixels, picture->width, picture->height)) return;
  SettleBlits();  // the picture is gone by the unlock: it is drawn now
  PutImage(0, 0, picture, PutMode::Copy, 0);
}

Pixel ReadPixel(double x, double y) {
  SettleBlits();
  int32_t px = RoundAway(x);
  int32_t py = RoundAway(y);
  // Outside the screen the answer is the same value as an opaque white pixel, so callers cannot
  // tell the two apart.
  if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) return 0xFFFFFFFF;
  return Screen[py * kScreenWidth + px];
}

}  // namespace tarvel
