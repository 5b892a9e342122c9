// Arbitrary pictures through the font loader. The first byte chooses the
// layout: bit 0 the fixed-width mode, bit 1 the raw form, the rest the cell
// size less 1 (1 to 64; the game's fonts use 49 and 23). Then either
// - a PNG file, its chunk CRCs rewritten so mutations get past them, or
// - the raw form, a picture drawn here and written as an 8-bit palette PNG:
//   width and height (16 bits each, big-endian, taken modulo 640 and 480,
//   plus 1), a count byte (modulo 8, plus 1) and that many 0xAARRGGBB
//   palette colours, then boxes of 7 bytes: x and y (16 bits each), width
//   and height less 1, and a palette index, drawn in turn over colour 0.
//   Every raw picture decodes, so the marker and width scans see arbitrary
//   pixels.
// The loaded font is checked against the picture (as drawn here, or as the
// decoder gives the PNG form): the metrics in range, each glyph as wide as
// its ink and holding what the screen showed there, and the screen cleared
// afterwards.
#include <algorithm>
#include <string>

#include "fuzz_support.h"
#include "gfx/image_font.h"
#include "gfx/png.h"
#include "png_bytes.h"

namespace {

using tarvel::Image;
using tarvel::Pixel;
using tarvel::fuzz::Bytes;
using tarvel::fuzz::Expect;

constexpr Pixel kCleared = 0xFF000000;
constexpr Pixel kOffScreen = 0xFFFFFFFF;   // what ReadPixel gives outside the frame
constexpr Pixel kUncaptured = 0xFFFF00FF;  // a new image's pixels

// The checks' own pixel loops are no coverage for the fuzzer, and tracing
// their comparisons would take most of its time.
#define TARVEL_NOT_COVERED __attribute__((no_sanitize("coverage")))

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool Has(size_t n) const { return size - at >= n; }
  uint32_t Take(size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i)
      v = v << 8 | data[at++];
    return v;
  }
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> index;
};

TARVEL_NOT_COVERED void DrawBoxes(Reader& in, Picture& p, size_t colours) {
  while (in.Has(7)) {
    const int x = static_cast<int>(in.Take(2)), y = static_cast<int>(in.Take(2));
    const int w = static_cast<int>(in.Take(1)) + 1, h = static_cast<int>(in.Take(1)) + 1;
    const auto colour = static_cast<uint8_t>(in.Take(1) % colours);
    for (int row = y; row < std::min(y + h, p.height); ++row) {
      for (int col = x; col < std::min(x + w, p.width); ++col)
        p.index[static_cast<size_t>(row) * p.width + col] = colour;
    }
  }
}

// The raw form as a PNG file and as the picture it holds; false when the
// header is cut short.
TARVEL_NOT_COVERED bool RawPicture(Reader in, Bytes& png, Image& picture) {
  if (!in.Has(5)) return false;
  Picture p;
  p.width = static_cast<int>(in.Take(2) % tarvel::kScreenWidth) + 1;
  p.height = static_cast<int>(in.Take(2) % tarvel::kScreenHeight) + 1;
  const size_t colours = in.Take(1) % 8 + 1;
  if (!in.Has(4 * colours)) return false;
  Bytes palette, alpha;
  std::vector<Pixel> argb;
  for (size_t i = 0; i < colours; ++i) {
    argb.push_back(in.Take(4));
    alpha.push_back(static_cast<uint8_t>(argb.back() >> 24));
    for (int shift : {16, 8, 0})
      palette.push_back(static_cast<uint8_t>(argb.back() >> shift));
  }
  p.index.assign(static_cast<size_t>(p.width) * p.height, 0);
  DrawBoxes(in, p, colours);
  picture = tarvel::CreateImage(p.width, p.height);
  for (size_t i = 0; i < p.index.size(); ++i)
    picture->pixels[i] = argb[p.index[i]];

  uint8_t header[13] = {};
  tarvel::fuzz::PutBe32(header, static_cast<uint32_t>(p.width));
  tarvel::fuzz::PutBe32(header + 4, static_cast<uint32_t>(p.height));
  header[8] = 8;  // bit depth
  header[9] = 3;  // palette colour
  Bytes rows;
  rows.reserve(p.index.size() + p.height);
  for (int y = 0; y < p.height; ++y) {
    rows.push_back(0);  // no filter
    const auto row = p.index.begin() + static_cast<ptrdiff_t>(y) * p.width;
    rows.insert(rows.end(), row, row + p.width);
  }
  png = tarvel::PngSignature();
  tarvel::AppendPngChunk(png, "IHDR", header, sizeof header);
  tarvel::AppendPngChunk(png, "PLTE", palette.data(), palette.size());
  tarvel::AppendPngChunk(png, "tRNS", alpha.data(), alpha.size());
  if (!tarvel::fuzz::AppendImageData(png, rows.data(), rows.size())) return false;
  tarvel::AppendPngChunk(png, "IEND", nullptr, 0);
  return true;
}

// The screen as LoadImageFont scans it: the picture at the top left over the cleared frame.
struct Shown {
  const Image& picture;
  TARVEL_NOT_COVERED Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= tarvel::kScreenWidth || y >= tarvel::kScreenHeight) {
      return kOffScreen;
    }
    if (picture && x < picture->width && y < picture->height) {
      return picture->pixels[static_cast<size_t>(y) * picture->width + x];
    }
    return kCleared;
  }
};

// A glyph captured from (left, top) holds what was shown there, or stays
// uncaptured when its rectangle leaves the screen.
TARVEL_NOT_COVERED void CheckGlyphPixels(const Image& glyph, int left, int top,
                                         const Shown& shown) {
  const bool inside =
      left + glyph->width <= tarvel::kScreenWidth && top + glyph->height <= tarvel::kScreenHeight;
  for (int y = 0; y < glyph->height; ++y) {
    for (int x = 0; x < glyph->width; ++x) {
      const Pixel want = inside ? shown.At(left + x, top + y) : kUncaptured;
      Expect(glyph->pixels[static_cast<size_t>(y) * glyph->width + x] == want,
             "a glyph does not hold what the screen showed");
    }
  }
}

// In proportional mode a glyph ends at the last column of its cell holding
// ink within the font's height; a cell without ink gives width 1.
TARVEL_NOT_COVERED void CheckWidthScan(int g, int cell, const tarvel::ImageFont& font, Pixel bg,
                                       const Shown& shown) {
  const int left = g % 12 * cell, top = g / 12 * cell;
  const int w = font.widths[g];
  for (int column = w == 1 ? 2 : w; column < cell; ++column) {
    bool inked = false;
    for (int k = 1; k <= font.height && !inked; ++k)
      inked = shown.At(left + column, top + k) != bg;
    Expect(inked == (column == w),
           column == w ? "a glyph's last column holds no ink" : "ink right of a glyph's width");
  }
}

TARVEL_NOT_COVERED void CheckFont(const tarvel::ImageFont& font, int cell, bool fixed,
                                  const Shown& shown) {
  const Pixel bg = shown.At(12 * cell + 1, 1);
  Expect(font.height == -1 || (font.height >= 1 && font.height < cell), "height out of range");
  for (int g = 0; g < tarvel::kFontGlyphs; ++g) {
    const Image& glyph = font.glyphs[g];
    const int w = font.widths[g];
    Expect(w >= 0 && w < cell, "a glyph width out of range");
    Expect((glyph != nullptr) == (w > 0), "a glyph image without width, or a width without one");
    if (g >= 96) Expect(w == 0, "codes 128 and 129 are not empty");
    if (!glyph) continue;
    Expect(glyph->width == w && glyph->height == font.height &&
               glyph->pixels.size() == static_cast<size_t>(w) * font.height,
           "a glyph image is not its width by the font's height");
    Expect(glyph->width <= tarvel::kScreenWidth && glyph->height <= tarvel::kScreenHeight,
           "a glyph image larger than the screen");
    Expect(g == 0 || !fixed || w == font.widths[0], "a fixed-width glyph not as wide as the space");
    CheckGlyphPixels(glyph, g % 12 * cell + 1, g / 12 * cell + 1, shown);
    if (g > 0 && !fixed) CheckWidthScan(g, cell, font, bg, shown);
  }
}

TARVEL_NOT_COVERED bool ScreenCleared() {
  return std::ranges::all_of(tarvel::Screen, [](Pixel p) { return p == kCleared; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tarvel::fuzz::MakeScratchDir(argc, argv);
  std::string why;
  Expect(tarvel::PlatformStart(0, nullptr, why) && tarvel::OpenScreen(why),
         "the screen layer does not start");
  // As the game loads its fonts: inside one frame, so nothing is presented.
  tarvel::LockScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool fixed = data[0] & 1;
  const int cell = (data[0] >> 2) + 1;
  Bytes png;
  Image picture;
  if (data[0] & 2) {
    if (!RawPicture(Reader{data + 1, size - 1}, png, picture)) return 0;
  } else {
    png.assign(data + 1, data + size);
    tarvel::fuzz::FixCrcs(png);
    picture = tarvel::DecodePng(png.data(), png.size());
  }
  const std::string file = tarvel::fuzz::ScratchPath("font.png");
  tarvel::fuzz::WriteFileBytes(file, png.data(), png.size());

  tarvel::ImageFont font;
  tarvel::LoadImageFont(file, font, cell, fixed ? tarvel::kFixedWidth : tarvel::kProportional);
  CheckFont(font, cell, fixed, Shown{picture});
  Expect(ScreenCleared(), "the screen was not cleared after loading");
  return 0;
}
