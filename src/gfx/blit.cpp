// Images and the three blit modes.
#include <algorithm>
#include <atomic>

#include "core/rounding.h"
#include "gfx/blit_op.h"
#include "gfx/screen.h"
#include "gfx/screen_access.h"

namespace tarvel {

namespace {

std::atomic<uint64_t> LastImageSerial{0};

}  // namespace

// The increment comes before the value is returned, so serials start at 1 and none matches the 0
// the blit list starts with as its last checked image.
uint64_t NewImageSerial() {
  return ++LastImageSerial;
}

// Settles first, as the new image may take the place of one a waiting blit draws.
Image CreateImage(int32_t width, int32_t height) {
  ScreenAccess settled;
  if (width < 1 || height < 1) return nullptr;
  auto image = std::make_unique<ImageData>();
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFF00FF);
  return image;
}

void DestroyImage(Image& image) {
  // Waiting blits hold a bare pointer to the image, so they are drawn before its pixels go.
  ScreenAccess settled;
  image.reset();
}

void PutImage(double x, double y, const Image& image, PutMode mode, int alpha) {
  if (!image) return;
  DrawBlit({image.get(), image->serial, image->width, image->height, RoundAway(x), RoundAway(y),
            mode, std::clamp(alpha, 0, 255)});
}

// Both corners are included: columns 20 to 39 give a width of 20. The image takes the size of the
// captured area, whatever size it was created with.
void CaptureImage(double x1, double y1, double x2, double y2, Image& image) {
  if (!image) return;
  ScreenAccess frame;
  int32_t ax = RoundAway(x1), ay = RoundAway(y1), bx = RoundAway(x2), by = RoundAway(y2);
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  // An area even partly off the screen is not trimmed: the image keeps its old pixels, size and
  // serial.
  if (ax < 0 || ay < 0 || bx >= kScreenWidth || by >= kScreenHeight) return;
  image->width = bx - ax + 1;
  image->height = by - ay + 1;
  image->pixels.resize(static_cast<size_t>(image->width) * image->height);
  // The pixels change under the same pointer. Without a new serial, the blit list would take a
  // blit of this image for last frame's and leave the old picture showing, or reuse an outdated
  // opacity check.
  image->serial = NewImageSerial();
  for (int32_t row = 0; row < image->height; ++row) {
    const Pixel* src = frame.Pixels() + (ay + row) * kScreenWidth + ax;
    std::copy(src, src + image->width, image->pixels.data() + row * image->width);
  }
}

void LoadBitmapToScreen(const std::string& path) {
  auto picture = std::make_unique<ImageData>();
  if (!PlatformLoadBitmap(path, picture->pixels, picture->width, picture->height)) return;
  ScreenAccess settled;  // the picture is gone by the unlock: it is drawn now
  PutImage(0, 0, picture, PutMode::Copy, 0);
}

Pixel ReadPixel(double x, double y) {
  ScreenAccess frame;
  int32_t px = RoundAway(x);
  int32_t py = RoundAway(y);
  // Off the screen reads as opaque white, which a caller cannot tell from a white pixel.
  if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) return 0xFFFFFFFF;
  return frame.Pixels()[py * kScreenWidth + px];
}

}  // namespace tarvel
