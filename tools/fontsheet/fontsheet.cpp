// Draws the builtin font as a picture, to look at while working on the glyphs.
//   fontsheet OUT.png             all 256 codes as a 16 x 16 grid, 3x, grey cell lines
//   fontsheet OUT.png LINE...     each argument one line of text, 4x, rows touching
// Lines are read as UTF-8: anything past Latin-1 shows as '?', bytes that are
// not UTF-8 are left out.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/png_writer.h"
#include "gfx/builtin_font.h"
#include "platform/utf8.h"

namespace {

struct GrayImage {
  int width;
  int height;
  std::vector<uint8_t> pixels;

  GrayImage(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
  uint8_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
};

void DrawGlyph(GrayImage& image, int left, int top, uint8_t code, int scale) {
  const auto& glyph = tarvel::BuiltinFont[code];
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (!(glyph[row] & (0x80 >> column))) continue;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          image.At(left + column * scale + dx, top + row * scale + dy) = 255;
        }
      }
    }
  }
}

GrayImage DrawSheet() {
  constexpr int kScale = 3;
  constexpr int kCell = 8 * kScale + 1;  // the glyph and the grid line left of it
  GrayImage image(16 * kCell + 1, 16 * kCell + 1);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (x % kCell == 0 || y % kCell == 0) image.At(x, y) = 96;
    }
  }
  for (int code = 0; code < 256; ++code) {
    DrawGlyph(image, code % 16 * kCell + 1, code / 16 * kCell + 1, uint8_t(code), kScale);
  }
  return image;
}

// Only code points up to U+00FF have glyphs: each one past them shows as '?'.
std::string Utf8ToLatin1(const std::string& text) {
  std::string out;
  for (const char32_t code : tarvel::DecodeUtf8(text)) {
    out += code <= 0xFF ? static_cast<char>(code) : '?';
  }
  return out;
}

GrayImage DrawText(const std::vector<std::string>& lines) {
  constexpr int kScale = 4;
  constexpr int kMargin = 8;
  size_t longest = 0;
  for (const auto& line : lines) {
    longest = std::max(longest, line.size());
  }
  GrayImage image(int(longest) * 8 * kScale + 2 * kMargin,
                  int(lines.size()) * 8 * kScale + 2 * kMargin);
  for (size_t row = 0; row < lines.size(); ++row) {
    for (size_t column = 0; column < lines[row].size(); ++column) {
      DrawGlyph(image, kMargin + int(column) * 8 * kScale, kMargin + int(row) * 8 * kScale,
                uint8_t(lines[row][column]), kScale);
    }
  }
  return image;
}

bool WriteGray(const std::string& path, const GrayImage& image) {
  std::vector<uint32_t> rgb(image.pixels.size());
  std::transform(image.pixels.begin(), image.pixels.end(), rgb.begin(),
                 [](uint8_t g) { return 0xFF000000u | g * 0x010101u; });
  return tarvel::WritePng(path, image.width, image.height, rgb.data(), tarvel::PngChannels::Rgb);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [LINE...]\n", argv[0]);
    return 2;
  }
  std::vector<std::string> lines;
  for (int i = 2; i < argc; ++i) {
    lines.push_back(Utf8ToLatin1(argv[i]));
  }
  const GrayImage image = lines.empty() ? DrawSheet() : DrawText(lines);
  if (!WriteGray(argv[1], image)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
