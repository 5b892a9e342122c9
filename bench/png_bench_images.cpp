// The pictures png_bench decodes, made at start with libpng at its default
// settings (its own filter choice, zlib level 6), as an artist's tool would.
#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "bench/png_bench.h"
#include "support/libpng_write.h"

namespace tarvel {

namespace {

// Synthesises test pictures as raw pixel rows and encodes them to PNG in memory, and also gathers
// PNG files from a directory. Each picture maker appends its pixels to rows top to bottom and left
// to right: four bytes per pixel for colour type 6, three for type 2, one palette index for type
// 3. The makers draw from one generator with a fixed seed, so every run starts from the same
// sequence. Adding, dropping or reordering a draw changes the pictures made after it.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Converting a double outside the byte's range is undefined behaviour, so the limits come first.
// The fraction is then cut off: 254.9 gives 254.
uint8_t Clamp(double v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

// Smooth light and colour with sensor-like noise; alpha a soft vignette.
LibpngPicture PhotoLike(std::mt19937& gen) {
  LibpngPicture p{.width = kWidth, .height = kHeight, .colourType = 6};
  std::normal_distribution<double> noise(0, 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double u = x / 640.0, v = y / 480.0;
      const double light = 120 + 80 * std::sin(6 * u + 2 * std::cos(5 * v)) * std::cos(4 * v);
      // Distance from the centre, 0 there and about 1.41 in the corners. The alpha 255 * (1.2 - r)
      // is therefore full up to r = 0.2, about 51 at the middle of a side and 0 from r = 1.2,
      // before noise.
      const double r = 2 * std::hypot(u - 0.5, v - 0.5);
      p.rows.insert(p.rows.end(),
                    {Clamp(light + 60 * u + noise(gen)), Clamp(light * 0.8 + 40 * v + noise(gen)),
                     Clamp(200 - light * 0.5 + noise(gen)), Clamp(255 * (1.2 - r) + noise(gen))});
    }
  }
  return p;
}

struct Box {
  int x0, y0, x1, y1, colour;
};

std::vector<Box> Boxes(std::mt19937& gen, int colours) {
  std::vector<Box> boxes;
  for (int i = 0; i < 60; ++i) {
    const int x = static_cast<int>(gen() % kWidth), y = static_cast<int>(gen() % kHeight);
    // Boxes may run past the right and bottom edges, which is harmless because ColourAt is asked
    // only about pixels inside the picture.
    boxes.push_back({x, y, x + 20 + static_cast<int>(gen() % 200),
                     y + 10 + static_cast<int>(gen() % 150), static_cast<int>(gen() % colours)});
  }
  return boxes;
}

// The last box covering the pixel wins, so later boxes lie on top; colour 0 shows where none does.
// Right and bottom edges are exclusive.
int ColourAt(const std::vector<Box>& boxes, int x, int y) {
  int colour = 0;
  for (const Box& b : boxes) {
    if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) colour = b.colour;
  }
  return colour;
}

// Overlapping flat panels as in a menu screen, with a strip of gradient.
LibpngPicture FlatRgb(std::mt19937& gen) {
  LibpngPicture p{.width = kWidth, .height = kHeight, .colourType = 2};
  const std::vector<Box> boxes = Boxes(gen, 1 << 24);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The bottom 40 rows ramp the green channel alone: x = 320 gives 127, stored as 0x7F00.
      const int c = y >= 440 ? (x * 255 / kWidth) << 8 : ColourAt(boxes, x, y);
      p.rows.insert(p.rows.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  }
  return p;
}

// Flat panels of a 64-colour palette with a dithered band, as indexed art.
LibpngPicture PaletteArt(std::mt19937& gen) {
  LibpngPicture p{.width = kWidth, .height = kHeight, .colourType = 3};
  for (int i = 0; i < 64 * 3; ++i)
    p.palette.push_back(static_cast<uint8_t>(gen()));
  const std::vector<Box> boxes = Boxes(gen, 64);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool dither = y >= 200 && y < 280;
      // A checkerboard of indices 0-2 and 8-10, the random part breaking up exact repeats. Like
      // the box colours, they stay below the palette's 64 entries.
      p.rows.push_back(
          static_cast<uint8_t>(dither ? (x + y) % 2 * 8 + gen() % 3 : ColourAt(boxes, x, y)));
    }
  }
  return p;
}

// A shaded ball on a clear ground, RGBA or indexed.
LibpngPicture Sprite(std::mt19937& gen, int index) {
  const int side = 16 + static_cast<int>(gen() % 49);
  const bool indexed = index % 3 == 2;
  const auto edge = static_cast<uint32_t>(side);
  LibpngPicture p{.width = edge, .height = edge, .colourType = indexed ? 3 : 6};
  if (indexed) {
    for (int i = 0; i < 32; ++i)
      p.palette.insert(p.palette.end(),
                       {uint8_t(i * 8), uint8_t(40 + i * 6), uint8_t(255 - i * 8)});
  }
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double dx = x - side / 2.0, dy = y - side / 2.0, r = std::hypot(dx, dy) / (side / 2.0);
      // Brightest a fifth of the side up and left of the centre, falling with distance; at the
      // centre itself it is about 0.8.
      const double shade =
          std::clamp(1.0 - 0.7 * std::hypot(dx + side / 5.0, dy + side / 5.0) / side, 0.0, 1.0);
      if (indexed) {
        // Index 0 is kept for the ground; the ball uses 1 to 31, within the 32 palette entries.
        p.rows.push_back(r < 1 ? static_cast<uint8_t>(1 + shade * 30) : 0);
      } else {
        p.rows.insert(p.rows.end(),
                      {Clamp(255 * shade), Clamp(180 * shade + 30), Clamp(60 + 100 * shade),
                       r < 1     ? uint8_t(255)
                       : r < 1.1 ? uint8_t(128)
                                 : uint8_t(0)});
      }
    }
  }
  return p;
}

}  // namespace

std::vector<PngSet> GeneratedSets() {
  std::mt19937 gen(20240611);
  LibpngPicture photo = PhotoLike(gen);
  std::vector<PngSet> sets = {{"photo-like RGBA 640x480", {WriteWithLibpng(photo)}, 1.4},
                              {"flat RGB 640x480", {WriteWithLibpng(FlatRgb(gen))}, 2.2},
                              {"palette 640x480", {WriteWithLibpng(PaletteArt(gen))}, 2.7}};
  // The same pixels are written a second time, so the two photo sets differ only in interlacing.
  photo.adam7 = true;
  sets.push_back({"photo-like RGBA Adam7", {WriteWithLibpng(photo)}, 1.5});
  PngSet sprites{"50 sprites 16-64 px", {}, 1.8};
  for (int i = 0; i < 50; ++i)
    sprites.files.push_back(WriteWithLibpng(Sprite(gen, i)));
  sets.push_back(sprites);
  return sets;
}

PngSet DirectorySet(const std::string& directory) {
  PngSet set{"directory " + directory, {}, 0};
  DIR* dir = opendir(directory.c_str());
  if (!dir) return set;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    // Copied because the next readdir may overwrite the entry.
    const std::string name = entry->d_name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
  }
  closedir(dir);
  // readdir gives no particular order; sorting fixes the decoding order.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::ifstream file(std::filesystem::path(directory) / name, std::ios::binary);
    set.files.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return set;
}

}  // namespace tarvel
