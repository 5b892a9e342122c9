#include "platform/sdl_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/smooth_scale.h"

namespace tarvel {

namespace {

// The frame's byte order, ignoring the alpha byte, which is not a transparency.
bool SameLayout(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 &&
         format.Bmask == 0xFF;
}

uint8_t* PixelAt(SDL_Surface* surface, int x, int y) {
  return static_cast<uint8_t*>(surface->pixels) + y * surface->pitch +
         x * surface->format->BytesPerPixel;
}

// A row of width pixels bound for target in the surface: made in place when
// the surface has the frame's layout, else in a scratch row that Finish
// converts into place.
class SurfaceRow {
 public:
  SurfaceRow(SDL_Surface* surface, uint8_t* target, int width)
      : surface_(surface), target_(target), width_(width) {
    if (SameLayout(*surface->format)) {
      out_ = reinterpret_cast<uint32_t*>(target);
    } else {
      scratch_.resize(static_cast<size_t>(width));
      out_ = scratch_.data();
    }
  }
  uint32_t* Pixels() const { return out_; }
  void Finish() const {
    if (out_ == reinterpret_cast<uint32_t*>(target_)) return;
    SDL_ConvertPixels(width_, 1, SDL_PIXELFORMAT_ARGB8888, out_,
                      width_ * static_cast<int>(sizeof(uint32_t)), surface_->format->format,
                      target_, surface_->pitch);
  }

 private:
  static inline std::vector<uint32_t> scratch_;
  SDL_Surface* surface_;
  uint8_t* target_;
  int width_;
  uint32_t* out_ = nullptr;
};

// One row of the rectangle widened to scale, in the surface's layout at target.
void WidenRow(const uint32_t* source, int width, int scale, SDL_Surface* surface, uint8_t* target) {
  SurfaceRow row(surface, target, width * scale);
  uint32_t* out = row.Pixels();
  if (scale == 1) {
    std::memcpy(out, source, width * sizeof(uint32_t));
  } else {
    for (int x = 0; x < width; ++x)
      std::fill_n(out + x * scale, scale, source[x]);
  }
  row.Finish();
}

SDL_Rect DrawWhole(const uint32_t* frame, const SDL_Rect& rect, const Letterbox& box,
                   SDL_Surface* surface) {
  int s = box.scale;
  SDL_Rect out{box.x + rect.x * s, box.y + rect.y * s, rect.w * s, rect.h * s};
  size_t rowBytes = static_cast<size_t>(out.w) * surface->format->BytesPerPixel;
  for (int y = 0; y < rect.h; ++y) {
    uint8_t* first = PixelAt(surface, out.x, out.y + y * s);
    WidenRow(frame + (rect.y + y) * kScreenWidth + rect.x, rect.w, s, surface, first);
    for (int copy = 1; copy < s; ++copy)
      std::memcpy(first + copy * surface->pitch, first, rowBytes);
  }
  return out;
}

// The taps of the current picture size, made again only when it changes.
struct SmoothTaps {
  int width = 0;
  int height = 0;
  Taps across;
  Taps down;
};

const SmoothTaps& TapsFor(const Letterbox& box) {
  static SmoothTaps taps;
  if (taps.width != box.width || taps.height != box.height) {
    taps = {box.width, box.height, MakeTaps(box.width, kScreenWidth),
            MakeTaps(box.height, kScreenHeight)};
  }
  return taps;
}

// Only the picture pixels that read the changed rectangle are blended again.
SDL_Rect DrawSmooth(const uint32_t* frame, const SDL_Rect& rect, const Letterbox& box,
                    SDL_Surface* surface) {
  const SmoothTaps& taps = TapsFor(box);
  int left = 0, right = 0, top = 0, bottom = 0;
  TouchedRange(taps.across, rect.x, rect.x + rect.w, left, right);
  TouchedRange(taps.down, rect.y, rect.y + rect.h, top, bottom);
  for (int y = top; y < bottom; ++y) {
    int row = taps.down.first[y];
    int next = row + (taps.down.weight[y] > 0 ? 1 : 0);
    SurfaceRow out(surface, PixelAt(surface, box.x + left, box.y + y), right - left);
    BlendRow(frame + row * kScreenWidth, frame + next * kScreenWidth, taps.down.weight[y],
             taps.across, left, right, out.Pixels());
    out.Finish();
  }
  return {box.x + left, box.y + top, right - left, bottom - top};
}

}  // namespace

SDL_Rect DrawFrameRect(const uint32_t* frame, const SDL_Rect& rect, const Letterbox& box,
                       SDL_Surface* surface) {
  if (box.kind == ScaleKind::Smooth) return DrawSmooth(frame, rect, box, surface);
  return DrawWhole(frame, rect, box, surface);
}

void DrawWholeWindow(const uint32_t* frame, const Letterbox& box, SDL_Surface* surface) {
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  DrawFrameRect(frame, {0, 0, kScreenWidth, kScreenHeight}, box, surface);
}

}  // namespace tarvel
