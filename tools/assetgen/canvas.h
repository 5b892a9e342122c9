// Drawing surface of the asset generator: straight-alpha 0xAARRGGBB pixels,
// anti-aliased shapes given as signed distance functions, and the step that
// turns a drawing into the masked, opaque pixels the game loads.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tarvel {

inline constexpr uint32_t kMaskArgb = 0xFFFF00FF;

// Colour of a shape at a point, 0xAARRGGBB; the alpha byte scales coverage.
using Paint = std::function<uint32_t(float x, float y)>;
// Signed distance to a shape's edge in pixels, negative inside.
using Shape = std::function<float(float x, float y)>;

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // alpha 0 is transparent

  Canvas(int w, int h, uint32_t fill = 0);
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The centre of pixel i along either axis, where shapes and paints are sampled.
inline float PixelCentre(int i) {
  return static_cast<float>(i) + 0.5f;
}

uint32_t Argb(int a, int r, int g, int b);
// t = 0 gives a, t = 1 gives b, every channel alpha included.
uint32_t Mix(uint32_t a, uint32_t b, float t);
uint32_t WithAlpha(uint32_t c, int alpha);
// Hue in degrees, saturation and value 0 to 1; opaque.
uint32_t Hsv(float hue, float sat, float val);

Paint Solid(uint32_t c);
// Colour from top at y0 to bottom at y1.
Paint VerticalGradient(uint32_t top, uint32_t bottom, float y0, float y1);
// Colour from the centre outwards to radius r.
Paint RadialGradient(uint32_t inner, uint32_t outer, float cx, float cy, float r);

// Composites colour c with coverage 0 to 1 over one pixel ("over" operator).
void BlendPixel(Canvas& canvas, int x, int y, uint32_t c, float coverage);
// Fills a shape inside the box [x0, x1) x [y0, y1), edges anti-aliased.
void FillShape(Canvas& canvas, const Shape& shape, const Paint& paint, int x0, int y0, int x1,
               int y1);
void FillShape(Canvas& canvas, const Shape& shape, const Paint& paint);

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape RoundBox(float x0, float y0, float x1, float y1, float radius);
// A stroke of the given width between two points, round ends.
Shape Segment(float ax, float ay, float bx, float by, float width);
// Points as x0, y0, x1, y1, ...; any simple polygon.
Shape Polygon(std::vector<float> points);
Shape Ring(const Shape& shape, float width);
Shape Union(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);

// Distance from each pixel to the nearest pixel at least half covered, up to
// `limit` (pixels beyond get limit); covered pixels get a negative distance.
std::vector<float> DistanceField(const Canvas& canvas, int limit);
// Paints every pixel within `radius` of the shape a distance field describes.
void FillAround(Canvas& canvas, const std::vector<float>& field, float radius, const Paint& paint,
                int dx = 0, int dy = 0);

// Opaque copy: visible pixels over the dark edge colour, a band of that colour
// `outline` pixels wide around everything visible, the mask colour elsewhere.
std::vector<uint32_t> Flatten(const Canvas& canvas, int outline, uint32_t edge);
// Fully opaque copy over a background colour (no mask pixels).
std::vector<uint32_t> FlattenOver(const Canvas& canvas, uint32_t background);

// Smooth deterministic noise in [0, 1]: octaves from size `scale` down.
float FractalNoise(float x, float y, float scale, int octaves, uint32_t seed);
// Integer hash in [0, 1), for scattering stars and sparks without a generator.
float Hash01(uint32_t a, uint32_t b, uint32_t seed);

}  // namespace tarvel
