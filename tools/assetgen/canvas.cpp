/*
 * Draws antialiased shapes on an ARGB canvas and turns the result into finished pixels. A Shape
 * gives a signed distance and a Paint a colour for a point; FillShape turns the distance into
 * coverage and BlendPixel composites the colour. For glows and shadows, DistanceField measures the
 * distance to what is already drawn and FillAround paints from that field. Flatten or FlattenOver
 * comes last, replacing partial alpha with an outline and mask or with a background. The noise
 * functions depend only on their arguments, so pictures come out the same each time.
 */
#include "assetgen/canvas.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"

namespace tarvel {

namespace {

int Channel(uint32_t c, int shift) {
  return static_cast<int>((c >> shift) & 0xFF);
}

float Level(uint32_t c, int shift) {
  return static_cast<float>(Channel(c, shift));
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

}  // namespace

Canvas::Canvas(int w, int h, uint32_t fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

uint32_t Argb(int a, int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

uint32_t Mix(uint32_t a, uint32_t b, float t) {
  t = Clamp01(t);
  // Halves away from zero: a mix of two 8-bit channels often lands on an exact
  // half, and every picture was drawn with this rule.
  auto lerp = [&](int shift) { return RoundAway(Level(a, shift) * (1 - t) + Level(b, shift) * t); };
  return Argb(lerp(24), lerp(16), lerp(8), lerp(0));
}

uint32_t WithAlpha(uint32_t c, int alpha) {
  // Alpha must be 0 to 255, as it is not clamped: 256 would shift out and leave 0.
  return (c & 0xFFFFFF) | (uint32_t(alpha) << 24);
}

uint32_t Hsv(float hue, float sat, float val) {
  float h = std::fmod(hue, 360.0f) / 60.0f;
  // fmod keeps the sign, so a hue of -30 arrives as -0.5 and becomes 5.5, the same as 330 degrees.
  if (h < 0) h += 6;
  float c = val * sat;
  // The second strongest channel rises and falls across each pair of sectors. Hue 210 at full
  // saturation and value gives h = 3.5 and x = 0.5, so the colour is (0, 128, 255).
  float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  // Truncated: the whole part of h is the sector of the colour wheel.
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  float m = val - c;
  auto v = [&](float f) { return RoundEven((f + m) * 255); };
  return Argb(255, v(r), v(g), v(b));
}

Paint Solid(uint32_t c) {
  return [c](float, float) { return c; };
}

Paint VerticalGradient(uint32_t top, uint32_t bottom, float y0, float y1) {
  // Mix clamps the fraction, so points above y0 or below y1 take the end colours. y0 and y1 must
  // differ.
  return [=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint RadialGradient(uint32_t inner, uint32_t outer, float cx, float cy, float r) {
  return [=](float x, float y) { return Mix(inner, outer, Length(x - cx, y - cy) / r); };
}

void BlendPixel(Canvas& canvas, int x, int y, uint32_t c, float coverage) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  float sa = Clamp01(coverage) * Level(c, 24) / 255.0f;
  // Leaving here also keeps oa above zero for the division below.
  if (sa <= 0) return;
  uint32_t& d = canvas.At(x, y);
  float da = Level(d, 24) / 255.0f;
  // Source over destination with colours not premultiplied, hence the division by oa. An opaque
  // colour at coverage 0.5 on an empty pixel gives oa = 0.5: the colour stays as it is and alpha
  // becomes 128.
  float oa = sa + da * (1 - sa);
  // The colour channels round as in Mix, the alpha by the default rule.
  auto mix = [&](int shift) {
    return RoundAway((Level(c, shift) * sa + Level(d, shift) * da * (1 - sa)) / oa);
  };
  d = Argb(RoundEven(oa * 255), mix(16), mix(8), mix(0));
}

void FillShape(Canvas& canvas, const Shape& shape, const Paint& paint, int x0, int y0, int x1,
               int y1) {
  // x1 and y1 are exclusive.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, canvas.width), y1 = std::min(y1, canvas.height);
  // Every shape's distance is at most the true one, so a block whose centre
  // lies farther out than the block's half diagonal has nothing to paint.
  constexpr int kBlock = 8;
  // Half the diagonal of an 8-pixel block is about 5.66; the extra 1 covers the soft edge, which
  // reaches half a pixel beyond the shape.
  const float reach = kBlock * 0.7072f + 1;
  for (int by = y0; by < y1; by += kBlock) {
    for (int bx = x0; bx < x1; bx += kBlock) {
      const int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
      // Blocks cut short by the region are tested at their own centre.
      if (shape(static_cast<float>(bx + ex) / 2, static_cast<float>(by + ey) / 2) > reach) continue;
      for (int y = by; y < ey; ++y) {
        for (int x = bx; x < ex; ++x) {
          float px = PixelCentre(x), py = PixelCentre(y);
          // A pixel centre on the edge gets coverage 0.5; half a pixel inside it is full, and half
          // a pixel outside it is zero.
          float coverage = Clamp01(0.5f - shape(px, py));
          if (coverage > 0) BlendPixel(canvas, x, y, paint(px, py), coverage);
        }
      }
    }
  }
}

void FillShape(Canvas& canvas, const Shape& shape, const Paint& paint) {
  FillShape(canvas, shape, paint, 0, 0, canvas.width, canvas.height);
}

std::vector<float> DistanceField(const Canvas& canvas, int limit) {
  const int w = canvas.width, h = canvas.height;
  // Distances are capped at limit, which also bounds the search around each pixel, so the work
  // grows with its square.
  std::vector<float> field(canvas.pixels.size(), static_cast<float>(limit));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int a = Channel(canvas.At(x, y), 24);
      if (a < 128) continue;
      // Each covered pixel lowers the distance of its neighbourhood; the
      // coverage shifts its edge by a fraction of a pixel.
      const float inset = static_cast<float>(a - 128) / 255.0f;
      for (int dy = -limit; dy <= limit; ++dy) {
        for (int dx = -limit; dx <= limit; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          float d = Length(static_cast<float>(dx), static_cast<float>(dy)) - inset;
          float& f = field[static_cast<size_t>(ny) * w + nx];
          f = std::min(f, d);
        }
      }
    }
  }
  return field;
}

// The field must come from a canvas of the same size. Because it is a separate copy, painting here
// does not feed back into it. The radius must not exceed the field's limit by more than -0.5, or
// pixels at the cap would be painted too.
void FillAround(Canvas& canvas, const std::vector<float>& field, float radius, const Paint& paint,
                int dx, int dy) {
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      // Reading the field at the opposite offset moves the painted area by (dx, dy).
      int sx = x - dx, sy = y - dy;
      if (sx < 0 || sy < 0 || sx >= canvas.width || sy >= canvas.height) continue;
      float coverage = Clamp01(radius + 0.5f - field[static_cast<size_t>(sy) * canvas.width + sx]);
      if (coverage > 0) BlendPixel(canvas, x, y, paint(PixelCentre(x), PixelCentre(y)), coverage);
    }
  }
}

std::vector<uint32_t> Flatten(const Canvas& canvas, int outline, uint32_t edge) {
  const int w = canvas.width, h = canvas.height;
  std::vector<uint32_t> out(canvas.pixels.size(), kMaskArgb);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int a = Channel(canvas.At(x, y), 24);
      if (a == 0) continue;
      // Without an outline, pixels under alpha 96 stay mask, giving a hard edge.
      if (outline == 0 && a < 96) continue;
      // Faint pixels take the edge colour but do not widen the outline.
      const int r = a >= 64 ? outline : 0;
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          int nx = x + dx, ny = y + dy;
          // Adding r to r * r rounds the corners: with r = 2 the bound is 6, so offset (2, 1) is
          // in and (2, 2) is out.
          if (dx * dx + dy * dy > r * r + r) continue;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          size_t i = static_cast<size_t>(ny) * w + nx;
          // Edge colour goes only on mask pixels, so it does not cover neighbours already drawn. A
          // pixel visited later overwrites any edge colour on it with its own.
          if (out[i] == kMaskArgb) out[i] = edge;
        }
      }
      out[static_cast<size_t>(y) * w + x] =
          Mix(edge, canvas.At(x, y) | 0xFF000000, static_cast<float>(a) / 255.0f);
    }
  }
  for (uint32_t& p : out) {
    if (p != kMaskArgb && (p & 0xFFFFFF) == 0xFF00FF) p = 0xFFFE00FF;
  }
  return out;
}

std::vector<uint32_t> FlattenOver(const Canvas& canvas, uint32_t background) {
  std::vector<uint32_t> out(canvas.pixels.size());
  for (size_t i = 0; i < out.size(); ++i) {
    uint32_t c = canvas.pixels[i];
    out[i] = Mix(background, c | 0xFF000000, Level(c, 24) / 255.0f) | 0xFF000000;
    // Moves red down one step, so FF00FF does not occur in the result.
    if ((out[i] & 0xFFFFFF) == 0xFF00FF) out[i] = 0xFFFE00FF;
  }
  return out;
}

float Hash01(uint32_t a, uint32_t b, uint32_t seed) {
  uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

namespace {

float ValueNoise(float x, float y, float scale, uint32_t seed) {
  float fx = x / scale, fy = y / scale;
  // Floor, not truncation, keeps the fraction in 0 to 1 for negative points: -0.25 gives cell -1
  // and fraction 0.75.
  float ix = std::floor(fx), iy = std::floor(fy);
  float tx = fx - ix, ty = fy - iy;
  // Smooths the fraction so the slope is zero at the cell borders and no grid creases show; 0.25
  // becomes 0.15625.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // The corners are whole numbers already, so the casts lose nothing.
  auto at = [&](float cx, float cy) {
    // Goes through int32_t because converting a negative float straight to unsigned is undefined.
    return Hash01(static_cast<uint32_t>(static_cast<int32_t>(cx)),
                  static_cast<uint32_t>(static_cast<int32_t>(cy)), seed);
  };
  float top = at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx;
  float bottom = at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

}  // namespace

float FractalNoise(float x, float y, float scale, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amp = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, scale, seed + o);
    weight += amp;
    amp *= 0.5f;
    scale *= 0.5f;
  }
  // Dividing by the summed weights, 1.75 for three octaves, keeps the result between 0 and 1. At
  // least one octave is needed, or this is 0 / 0.
  return sum / weight;
}

}  // namespace tarvel
