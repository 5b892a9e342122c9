#include "assetgen/legibility.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "assetgen/font_layout.h"
#include "assetgen/picture_set.h"

namespace tarvel {

namespace {

// The play screen as the game draws it: the panel's green inside its red
// frame at (145, 145), the background twice, 620 columns apart, scrolled one
// column further each frame through 621 positions.
constexpr uint32_t kPanelGreen = 0xFF00FF00;
constexpr int kScrollWrap = 620;
constexpr int kBackgroundAlpha = 50, kPanelAlpha = 100;

bool IsMask(uint32_t p) {
  return (p & 0x00FFFFFF) == (kMaskArgb & 0x00FFFFFF);
}

// The screen's blend of one pixel: d + (s - d) * (alpha + 1) / 256 per byte,
// rounded down.
uint32_t BlendOver(uint32_t d, uint32_t s, int alpha) {
  const uint32_t f = static_cast<uint32_t>(alpha) + 1;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t db = (d >> shift) & 0xFF, sb = (s >> shift) & 0xFF;
    out |= ((db * (256 - f) + sb * f) >> 8) << shift;
  }
  return out;
}

struct ColourSum {
  double r = 0, g = 0, b = 0, count = 0;
  void Add(const Rgb& c, double n) { r += c.r * n, g += c.g * n, b += c.b * n, count += n; }
  Rgb Mean() const { return count > 0 ? Rgb{r / count, g / count, b / count} : Rgb{}; }
};

// One frame of the field region: the background at its scroll position, then the panel.
void DrawFrame(std::vector<uint32_t>& screen, const PixelPicture& bg, int scroll) {
  for (int y = 0; y < kBlendedField.height; ++y) {
    for (int x = 0; x < kBlendedField.width; ++x) {
      uint32_t& d = screen[static_cast<size_t>(y) * kBlendedField.width + x];
      const int sx = kBlendedField.left + x, sy = kBlendedField.top + y;
      for (int left : {scroll - kScrollWrap, scroll}) {
        const int bx = sx - left;
        if (bx < 0 || bx >= bg.width || sy >= bg.height) continue;
        const uint32_t s = bg.At(bx, sy);
        if (!IsMask(s)) d = BlendOver(d, s, kBackgroundAlpha);
      }
      d = BlendOver(d, kPanelGreen, kPanelAlpha);
    }
  }
}

// The region after `frames` frames of play on a black screen; `each` sees it
// after every frame, with the frame's number from 0.
template <typename Each>
std::vector<uint32_t> RunFrames(const PixelPicture& bg, int frames, Each each) {
  std::vector<uint32_t> screen(static_cast<size_t>(kBlendedField.width) * kBlendedField.height, 0);
  int scroll = 0;
  for (int frame = 0; frame < frames; ++frame) {
    // The game moves the background before it draws each frame.
    if (++scroll > kScrollWrap) scroll = 0;
    DrawFrame(screen, bg, scroll);
    each(frame, screen);
  }
  return screen;
}

// Every pixel of the field region over one whole scroll cycle, counted by
// colour, after a first cycle has let the trails of the start settle.
std::unordered_map<uint32_t, double> BlendedFieldColours(const PixelPicture& bg) {
  constexpr int kCycle = kScrollWrap + 1;
  std::unordered_map<uint32_t, double> counts;
  RunFrames(bg, 2 * kCycle, [&](int frame, const std::vector<uint32_t>& screen) {
    if (frame < kCycle) return;
    for (uint32_t p : screen)
      counts[p] += 1;
  });
  return counts;
}

// A pixel's ring of a 20-pixel tile: 0 on its border, 1 just inside, and so on.
int Ring(int x, int y) {
  return std::min({x, y, 19 - x, 19 - y});
}

}  // namespace

std::vector<uint32_t> BlendedField(const PixelPicture& background, int frames) {
  return RunFrames(background, frames, [](int, const std::vector<uint32_t>&) {});
}

std::vector<FieldColour> FieldColours(const PixelPicture& background) {
  const std::unordered_map<uint32_t, double> counts = BlendedFieldColours(background);
  std::vector<std::pair<double, uint32_t>> byLight;
  double total = 0;
  ColourSum all;
  for (const auto& [colour, n] : counts) {
    const Rgb c = FromArgb(colour);
    byLight.emplace_back(RelativeLuminance(c), colour);
    all.Add(c, n);
    total += n;
  }
  std::sort(byLight.begin(), byLight.end());
  // A tenth of the pixels from each end, a colour on the boundary counted in part.
  auto tenth = [&](auto first, auto last) {
    ColourSum sum;
    for (auto it = first; it != last && sum.count < total / 10; ++it) {
      sum.Add(FromArgb(it->second), std::min(counts.at(it->second), total / 10 - sum.count));
    }
    return sum.Mean();
  };
  const Rgb green = FromArgb(kPanelGreen);
  return {{"green", green},
          {"over the background, mean", all.Mean()},
          {"over the background, darkest tenth", tenth(byLight.begin(), byLight.end())},
          {"over the background, lightest tenth", tenth(byLight.rbegin(), byLight.rend())},
          {"over black", FromArgb(BlendOver(0, kPanelGreen, kPanelAlpha))}};
}

double TileOnField::BestContrast() const {
  return std::max({bodyContrast, outerContrast, innerContrast});
}

TileFigures MeasureTile(const PixelPicture& cells, int value,
                        const std::vector<FieldColour>& fields) {
  const std::vector<uint8_t> digit = CellDigitCoverage(value);
  ColourSum body, outer, inner, fill;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const Rgb c = FromArgb(cells.At((value - 1) * 20 + x, y));
      const uint8_t covered = digit[static_cast<size_t>(y) * 20 + x];
      const int ring = Ring(x, y);
      if (covered == kDigitFill) fill.Add(c, 1);
      if (ring == 0) {
        outer.Add(c, 1);
      } else if (ring == 1) {
        inner.Add(c, 1);
      } else if (covered == kDigitNone) {
        body.Add(c, 1);
      }
    }
  }
  TileFigures t{body.Mean(), outer.Mean(), inner.Mean(), fill.Mean(), 0, {}};
  t.fillContrast = ContrastRatio(t.fill, t.body);
  for (const FieldColour& f : fields) {
    t.fields.push_back({Ciede2000(t.body, f.colour), ContrastRatio(t.body, f.colour),
                        ContrastRatio(t.outer, f.colour), ContrastRatio(t.inner, f.colour)});
  }
  return t;
}

Separation TileSeparation(const std::vector<Rgb>& bodies, Dichromacy kind) {
  Separation least{1e9, 0, 0};
  for (size_t a = 0; a < bodies.size(); ++a) {
    for (size_t b = a + 1; b < bodies.size(); ++b) {
      const double d = Ciede2000(Simulate(kind, bodies[a]), Simulate(kind, bodies[b]));
      if (d < least.difference) least = {d, static_cast<int>(a) + 1, static_cast<int>(b) + 1};
    }
  }
  return least;
}

LineGap MeasureLineGap(const PixelPicture& font, int cell, int height, int pitch) {
  LineGap gap{height, -1, 0};
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (unsigned char c : letters) {
    const int g = c - 32, x0 = (g % kFontColumns) * cell + 1, y0 = (g / kFontColumns) * cell + 1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < cell - 1; ++x) {
        if (IsMask(font.At(x0 + x, y0 + y))) continue;
        gap.top = std::min(gap.top, y);
        gap.bottom = std::max(gap.bottom, y);
      }
    }
  }
  gap.blankRows = pitch + gap.top - gap.bottom - 1;
  return gap;
}

}  // namespace tarvel
