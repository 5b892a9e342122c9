// One frame of the high score backdrop at each of its 34 pulse offsets,
// beside a translucent FillBox of the same number of pixels, in one run. The
// pairs alternate round by round; the figure is the median per-round ratio.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/spiral_backdrop.h"
#include "gfx/screen.h"
#include "store/spiral.h"

namespace {

using namespace tarvel;

constexpr int kRounds = 15;
constexpr Pixel kBoxColour = 0x39FDE400;

int64_t Span(int64_t a, int64_t b, int64_t limit) {
  a = std::max<int64_t>(a, 0);
  b = std::min<int64_t>(b, limit - 1);
  return b >= a ? b - a + 1 : 0;
}

// The pixels a frame touches, counted by the same filling rules the screen
// layer uses, so the box it is compared with covers as many.
int64_t FramePixels(const SpiralState& spiral, int offset) {
  int64_t pixels = 0;
  Point pen{320, 240};
  for (int j = 1; j <= kSpiralPoints; ++j) {
    const SpiralPoint& p = spiral.SpiralTable[j];
    float r = static_cast<float>(offset + 2.0L * cosl(static_cast<long double>(j * 0.0174532925)));
    if (r > 0) {
      const auto x = static_cast<float>(p.SpiralX);
      pixels += Span(static_cast<int64_t>(x - r), static_cast<int64_t>(x + r), 640);
      for (int dy = 1; dy <= static_cast<int>(r); ++dy) {
        int64_t half = static_cast<int64_t>(std::sqrt(double{r} * r - dy * dy));
        int rows = (p.SpiralY - dy >= 0) + (p.SpiralY + dy < 480);
        pixels += rows * Span(p.SpiralX - half, p.SpiralX + half, 640);
      }
      pen = {p.SpiralX, p.SpiralY};
    }
    pixels += Span(std::min(pen.x, p.SpiralX), std::max(pen.x, p.SpiralX), 640) *
              Span(std::min(pen.y, p.SpiralY), std::max(pen.y, p.SpiralY), 480);
    pen = {p.SpiralX, p.SpiralY};
  }
  return pixels;
}

void FillPixels(int64_t pixels) {
  for (; pixels >= 640 * 480; pixels -= 640 * 480)
    FillBox(0, 0, 639, 479, kBoxColour);
  const int64_t lastRow = pixels / 640;  // the rows the rest fills, whole
  if (pixels > 0) FillBox(0, 0, 639, static_cast<double>(lastRow), kBoxColour);
}

template <typename F>
double Seconds(F&& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  std::string why;
  if (!PlatformStart(0, nullptr, why) || !OpenScreen(why)) return 1;
  SpiralState spiral;
  BuildSpiralTable(spiral);
  LockScreen();
  DrawSpiralBackdrop(spiral);  // clamps the table, as the first visit does
  std::printf("offset  pixels    frame ms  box ms   frame / box\n");
  double worst = 0;
  for (int frame = 0; frame < 34; ++frame) {
    int offset = spiral.SpiralPulse + spiral.SpiralPulseStep;
    int64_t pixels = FramePixels(spiral, offset);
    std::vector<double> ratios, frames, boxes;
    const SpiralState start = spiral;
    for (int round = 0; round < kRounds; ++round) {
      spiral = start;
      double f = Seconds([&] { DrawSpiralBackdrop(spiral); });
      double b = Seconds([&] { FillPixels(pixels); });
      frames.push_back(f);
      boxes.push_back(b);
      ratios.push_back(f / b);
    }
    double ratio = Median(ratios);
    worst = std::max(worst, ratio);
    std::printf("%6d %8lld %9.3f %8.3f %10.3f\n", offset, static_cast<long long>(pixels),
                Median(frames) * 1e3, Median(boxes) * 1e3, ratio);
  }
  std::printf("slowest frame / box of the same pixels: %.3f (goal <= 1.30: %s)\n", worst,
              worst <= 1.3 ? "PASS" : "MISS");
  UnlockScreen();
  return 0;
}
