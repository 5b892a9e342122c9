// Lays the pictures out on one sheet, small ones enlarged and full-screen ones
// halved, each labelled with its file name; mask pixels show as a checkerboard.
#include <algorithm>

#include "assetgen/picture_set.h"
#include "assetgen/text.h"

namespace tarvel {

namespace {

constexpr int kSheetWidth = 1320;
constexpr int kGap = 12;
constexpr int kLabel = 16;

// Enlargement factor; 0 halves the picture.
int ZoomFor(const PictureFile& p) {
  // The tests run in order, so a 140 x 20 strip misses the first but is still enlarged three
  // times, to 420 x 60.
  const int longest = std::max(p.width, p.height);
  if (longest <= 40) return 4;
  if (p.height <= 30) return 3;
  if (p.width >= 600) return 0;
  return 1;
}

int Scaled(int size, int zoom) {
  // Halving drops an odd last row or column, which keeps the 2 * x + 1 reads in Paste inside the
  // picture: a width of 601 gives 300 columns, and the last read is 599.
  return zoom == 0 ? size / 2 : size * zoom;
}

uint32_t Shown(const PictureFile& p, int x, int y) {
  const uint32_t c = p.pixels[static_cast<size_t>(y) * p.width + x];
  // Alpha is ignored in the test for the mask colour and forced to opaque in the result. The
  // checks below are 6 picture pixels wide and so grow with the zoom.
  if ((c & 0xFFFFFF) != 0xFF00FF) return c | 0xFF000000;
  return ((x / 6 + y / 6) % 2) ? 0xFF2A2A30 : 0xFF202026;
}

// Points into the caller's vector, which must stay alive and unchanged until the sheet is drawn.
struct Placed {
  const PictureFile* picture;
  int x, y, zoom;
};

std::vector<Placed> Layout(const std::vector<PictureFile>& pictures, const FontFace& face,
                           int& height) {
  // Fills rows from left to right. A picture takes the width of its label if that is wider, and a
  // row is as high as its tallest picture with label.
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const PictureFile& p : pictures) {
    const int zoom = ZoomFor(p);
    // Truncated: the label's fraction of a pixel falls in the gap after it.
    const int label = static_cast<int>(face.Measure(p.path)) + 4;
    const int w = std::max(Scaled(p.width, zoom), label), h = Scaled(p.height, zoom) + kLabel;
    // The second condition stops a row from wrapping while it is still empty.
    if (x + w + kGap > kSheetWidth && x > kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    placed.push_back({&p, x, y, zoom});
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  // Without any pictures this gives the two gaps, 24 px, so the canvas still has a height.
  height = y + rowHeight + kGap;
  return placed;
}

void Paste(Canvas& sheet, const Placed& at) {
  const PictureFile& p = *at.picture;
  for (int y = 0; y < Scaled(p.height, at.zoom); ++y) {
    for (int x = 0; x < Scaled(p.width, at.zoom); ++x) {
      uint32_t c;
      if (at.zoom == 0) {
        const uint32_t a = Shown(p, 2 * x, 2 * y), b = Shown(p, 2 * x + 1, 2 * y),
                       d = Shown(p, 2 * x, 2 * y + 1), e = Shown(p, 2 * x + 1, 2 * y + 1);
        // The mean of a 2 x 2 block, so fine detail is blended instead of skipped.
        c = Mix(Mix(a, b, 0.5f), Mix(d, e, 0.5f), 0.5f);
      } else {
        c = Shown(p, x / at.zoom, y / at.zoom);
      }
      sheet.At(at.x + x, at.y + y) = c;
    }
  }
}

}  // namespace

PictureFile MakeContactSheet(const std::vector<PictureFile>& pictures) {
  FontFace& face = RegularFace();
  // The size must be set before Layout, which measures the labels with this face; DrawString below
  // needs the same size for them to fit.
  face.SetSize(11);
  int height = 0;
  const std::vector<Placed> placed = Layout(pictures, face, height);
  // The canvas can be made only now, as its height comes out of the layout.
  Canvas sheet(kSheetWidth, height, 0xFF101014);
  for (const Placed& at : placed) {
    Paste(sheet, at);
    // The label is drawn 12 px below the picture, within the kLabel pixels that Layout reserved.
    const int bottom = at.y + Scaled(at.picture->height, at.zoom);
    DrawString(sheet, face, at.picture->path, static_cast<float>(at.x),
               static_cast<float>(bottom + 12), Solid(0xFFC8D0E0));
  }
  return MakePicture("contact_sheet.png", sheet, FlattenOver(sheet, 0xFF101014));
}

}  // namespace tarvel
