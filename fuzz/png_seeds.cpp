// Writes the seed corpus of png_fuzz: one small file for every colour type and
// bit depth, with and without Adam7, every filter, each tRNS form, and IDAT
// split around another chunk; and each image in the raw form that png_fuzz
// deflates itself.
#include <cstdio>
#include <string>

#include "support/png_fixture.h"

namespace {

using namespace tarvel;

struct Kind {
  uint8_t colourType, depth;
};
constexpr Kind kKinds[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                           {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};

bool Save(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

SampleImage Seed(const Kind& k, uint8_t interlace, uint32_t seed) {
  SampleImage image;
  image.width = 5 + seed % 7;
  image.height = 3 + seed % 5;
  image.depth = k.depth;
  image.colourType = k.colourType;
  image.interlace = interlace;
  image.filters = {0, 1, 2, 3, 4};
  if (k.colourType == 3) {
    for (int i = 0; i < (1 << k.depth) * 3; ++i)
      image.palette.push_back(static_cast<uint8_t>(i * 37));
    image.trns = Bytes{0, 128};
  } else if (k.colourType == 0) {
    image.trns = Bytes{0, 1};
  } else if (k.colourType == 2) {
    image.trns = Bytes{0, 1, 0, 2, 0, 3};
  }
  FillRandom(image, seed);
  return image;
}

// The image data split in two around a chunk the decoder does not use.
Bytes SplitIdat(const SampleImage& image) {
  std::vector<FixtureChunk> chunks = ChunksOf(image);
  FixtureChunk idat = chunks[chunks.size() - 2];
  const Bytes whole = idat.data;
  idat.data.assign(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
  chunks[chunks.size() - 2] = idat;
  chunks.insert(chunks.end() - 1, FixtureChunk{"tEXt", {'a', 0, 'b'}});
  chunks.insert(chunks.end() - 1,
                FixtureChunk{"IDAT", Bytes(whole.begin() + static_cast<long>(whole.size() / 2),
                                           whole.end())});
  return WritePngBytes(chunks);
}

// The raw form png_fuzz deflates itself: 'R', the header, the palette and
// tRNS each after a count byte, the scanlines.
Bytes Raw(const SampleImage& image) {
  Bytes raw = {'R'};
  const Bytes header =
      HeaderData(image.width, image.height, image.depth, image.colourType, image.interlace);
  raw.insert(raw.end(), header.begin(), header.end());
  raw.push_back(static_cast<uint8_t>(image.palette.size() / 3));
  raw.insert(raw.end(), image.palette.begin(), image.palette.end());
  const Bytes trns = image.trns.value_or(Bytes{});
  raw.push_back(static_cast<uint8_t>(trns.size()));
  raw.insert(raw.end(), trns.begin(), trns.end());
  const Bytes lines = Scanlines(image);
  raw.insert(raw.end(), lines.begin(), lines.end());
  return raw;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_seeds DIRECTORY\n");
    return 2;
  }
  const std::string dir = argv[1];
  uint32_t n = 0;
  for (const Kind& k : kKinds) {
    for (uint8_t interlace = 0; interlace < 2; ++interlace, ++n) {
      const SampleImage image = Seed(k, interlace, n);
      const std::string name = dir + "/seed" + std::to_string(n);
      if (!Save(name + ".png", PngOf(image)) || !Save(name + "-split.png", SplitIdat(image)) ||
          !Save(name + ".raw", Raw(image))) {
        std::fprintf(stderr, "png_seeds: cannot write %s\n", name.c_str());
        return 1;
      }
    }
  }
  return 0;
}
