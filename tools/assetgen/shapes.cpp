// Signed distance functions of the shapes the pictures are built from.
#include <algorithm>
#include <cmath>

#include "assetgen/canvas.h"

namespace tarvel {

namespace {

// Plain square root: the shapes need no protection from overflow.
float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

}  // namespace

// Negative inside, zero on the edge, positive outside: Ring, Union and Subtract build on this sign
// rule.
Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  // Scaled circle distance; close enough to true distance for soft edges.
  return [=](float x, float y) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    float k = Length(nx, ny);
    // With radii 10 and 4, the point 15 right of the centre has k = 1.5 and gets 2, though the
    // edge is 5 away.
    return (k - 1) * std::min(rx, ry);
  };
}

Shape RoundBox(float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // The half-size of the box before rounding; the radius is added back around it, so it should not
  // exceed half the shorter side.
  float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  return [=](float x, float y) {
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Shape Segment(float ax, float ay, float bx, float by, float width) {
  return [=](float x, float y) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // Clamping to the ends gives round caps. Equal ends take t = 0 and draw a dot.
    float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(px - dx * t, py - dy * t) - width / 2;
  };
}

Shape Polygon(std::vector<float> points) {
  return [p = std::move(points)](float x, float y) {
    const size_t n = p.size() / 2;
    float best = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included. No points means
    // outside everywhere.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
      float dx = xj - xi, dy = yj - yi;
      float len2 = dx * dx + dy * dy;
      float t = len2 > 0 ? std::clamp(((x - xi) * dx + (y - yi) * dy) / len2, 0.0f, 1.0f) : 0;
      best = std::min(best, Length(x - xi - dx * t, y - yi - dy * t));
      // Counts edges crossed to the right of the point. The first test holds just when the ends
      // differ in y, so it also keeps dy from being zero in the division.
      if ((yi > y) != (yj > y) && x < xi + (y - yi) * dx / dy) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape Ring(const Shape& shape, float width) {
  // The band reaches width / 2 to either side of the old edge.
  return [=](float x, float y) { return std::fabs(shape(x, y)) - width / 2; };
}

Shape Union(const Shape& a, const Shape& b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Subtract(const Shape& a, const Shape& b) {
  // Negating b swaps its inside and outside; the maximum keeps what lies in both.
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

}  // namespace tarvel
