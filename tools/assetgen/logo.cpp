// The maker's logo: a faceted gem in a ring above the name, in golds that
// read on the splash's dark red.
#include <cmath>
#include <vector>

#include "assetgen/picture_set.h"
#include "assetgen/text.h"

namespace tarvel {

namespace {

constexpr uint32_t kInk = 0xFF2A0A06;
// The ring and lettering are placed from this centre; 150 is half the 300-pixel canvas. The gem,
// the sparkles and the line under the name use absolute points, so moving the centre means moving
// those by hand.
constexpr float kCx = 150, kCy = 138;

struct Facet {
  std::vector<float> points;
  uint32_t colour;
};

void DrawGem(Canvas& canvas) {
  const std::vector<Facet> facets = {{{105, 82, 130, 120, 75, 120}, 0xFFF6D88A},
                                     {{105, 82, 195, 82, 170, 120, 130, 120}, 0xFFFFF2C8},
                                     {{195, 82, 225, 120, 170, 120}, 0xFFE2A84A},
                                     {{75, 120, 130, 120, 150, 212}, 0xFFE8B450},
                                     {{130, 120, 170, 120, 150, 212}, 0xFFFFDC8A},
                                     {{170, 120, 225, 120, 150, 212}, 0xFFB8741E}};
  for (const Facet& f : facets)
    FillShape(canvas, Polygon(f.points), Solid(f.colour));
  const std::vector<float> edges = {105, 82, 195, 82,  225, 120, 150, 212, 75,  120, 105,
                                    82,  75, 120, 225, 120, 130, 120, 105, 82,  170, 120,
                                    195, 82, 130, 120, 150, 212, 170, 120, 150, 212};
  // The points form one continuous path: stepping by two floats starts each stroke where the last
  // one ended. The final pass, i = 28, reads floats 28 to 31 of the 32.
  for (size_t i = 0; i + 3 < edges.size(); i += 2) {
    // The skipped stroke, (105, 82) to (75, 120), would only retrace the one drawn at i = 8.
    if (i == 10) continue;  // the outline's last corner starts the inner lines
    FillShape(canvas, Segment(edges[i], edges[i + 1], edges[i + 2], edges[i + 3], 2.2f),
              Solid(kInk));
  }
}

Shape Sparkle(float x, float y, float r) {
  return Polygon({x, y - r, x + r * 0.22f, y - r * 0.22f, x + r, y, x + r * 0.22f, y + r * 0.22f, x,
                  y + r, x - r * 0.22f, y + r * 0.22f, x - r, y, x - r * 0.22f, y - r * 0.22f});
}

void DrawRing(Canvas& canvas) {
  const Paint gold = VerticalGradient(0xFFFFE9A8, 0xFFC0802A, kCy - 100, kCy + 100);
  FillShape(canvas, Ring(Circle(kCx, kCy, 104), 7), gold);
  FillShape(canvas, Ring(Circle(kCx, kCy, 92), 2), Solid(WithAlpha(0xFFFFE0A0, 200)));
  // Twelve studs, 30 degrees apart, on radius 98, midway between the circles of 104 and 92.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 6;
    FillShape(canvas, Circle(kCx + 98 * std::cos(a), kCy + 98 * std::sin(a), 2.2f),
              Solid(0xFFFFF2C8));
  }
  FillShape(canvas, Sparkle(200, 88, 13), Solid(0xFFFFFFFF));
  FillShape(canvas, Sparkle(96, 176, 8), Solid(0xFFFFF6E0));
}

void DrawName(Canvas& canvas) {
  FontFace& face = BoldFace();
  face.SetSize(46);
  // Letter-spaced by hand: each capital centred in its own slot.
  const char* name = "VELMORA";
  // x0 comes to 30, so the fourth of the seven letters sits on kCx and the last on 270.
  const float slot = 40, x0 = kCx - 3 * slot;
  for (int i = 0; i < 7; ++i) {
    DrawCentred(canvas, face, std::string(1, name[i]), x0 + static_cast<float>(i) * slot, 306,
                VerticalGradient(0xFFFFF6DC, 0xFFE8B458, 272, 306));
  }
  FillShape(canvas, Segment(40, 322, 260, 322, 3), Solid(0xFFE8B458));
  face.SetSize(15);
  DrawCentred(canvas, face, "G A M E S", kCx, 346, Solid(0xFFFFE9C0));
}

}  // namespace

PictureFile MakeMakerLogo() {
  Canvas canvas(300, 366);
  // The ring goes first, so the gem overlaps the left tip of the sparkle at (200, 88).
  DrawRing(canvas);
  DrawGem(canvas);
  DrawName(canvas);
  return MakePicture("Sprites/velmora.png", canvas, Flatten(canvas, 2, kInk));
}

}  // namespace tarvel
