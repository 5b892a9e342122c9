// Turns one unfiltered row into 0xAARRGGBB pixels, one loop per colour type
// and bit depth. Sixteen-bit samples keep their high byte.
//
// Each loop writes through a Put: consecutive pixels without interlace, every
// step-th pixel in an Adam7 pass; the consecutive case compiles on its own.
#include <cstring>

#include "gfx/png_decoder.h"

namespace tarvel {

namespace {

using Words4 = uint32_t __attribute__((vector_size(16)));

Pixel Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

struct Dense {
  Pixel* dst;
  void operator()(uint32_t i, Pixel p) const { dst[i] = p; }
};
struct Spread {
  Pixel* dst;
  size_t step;
  void operator()(uint32_t i, Pixel p) const { dst[i * step] = p; }
};

// Samples of 1, 2 or 4 bits, most significant first; the bits that pad out a
// row's last byte are never read.
template <typename Put>
void ConvertPacked(const PngDecoder& d, const uint8_t* row, uint32_t count, Put put) {
  const unsigned depth = d.bitDepth;
  const unsigned perByte = 8 / depth;
  const unsigned mask = (1u << depth) - 1;
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned shift = 8 - depth * (1 + i % perByte);
    put(i, d.colours[(row[i / perByte] >> shift) & mask]);
  }
}

// Four lookups go ahead of their four stores: one lookup after each store runs
// at half the speed, the processor holding each load back behind the store.
template <typename Put>
void ConvertIndexed(const PngDecoder& d, const uint8_t* row, uint32_t count, Put put) {
  const Pixel* colours = d.colours.data();
  uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const Pixel p0 = colours[row[i]], p1 = colours[row[i + 1]];
    const Pixel p2 = colours[row[i + 2]], p3 = colours[row[i + 3]];
    put(i, p0);
    put(i + 1, p1);
    put(i + 2, p2);
    put(i + 3, p3);
  }
  for (; i < count; ++i)
    put(i, colours[row[i]]);
}

template <typename Put>
void ConvertGrey16(const PngDecoder& d, const uint8_t* row, uint32_t count, Put put) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* s = row + 2 * size_t{i};
    const uint32_t a = d.transparency == -1 && Be16(s) == d.greyKey ? 0 : 255;
    put(i, Argb(a, s[0], s[0], s[0]));
  }
}

template <size_t kSample, typename Put>
void ConvertGreyAlpha(const uint8_t* row, uint32_t count, Put put) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* s = row + 2 * kSample * i;
    put(i, Argb(s[kSample], s[0], s[0], s[0]));
  }
}

template <typename Put>
void ConvertRgb8(const PngDecoder& d, const uint8_t* row, uint32_t count, Put put) {
  if (d.transparency != -1) {
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* s = row + 3 * size_t{i};
      put(i, Argb(255, s[0], s[1], s[2]));
    }
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* s = row + 3 * size_t{i};
    const bool keyed = s[0] == d.colourKey[0] && s[1] == d.colourKey[1] && s[2] == d.colourKey[2];
    put(i, Argb(keyed ? 0 : 255, s[0], s[1], s[2]));
  }
}

template <typename Put>
void ConvertRgb16(const PngDecoder& d, const uint8_t* row, uint32_t count, Put put) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* s = row + 6 * size_t{i};
    const bool keyed = d.transparency == -1 && Be16(s) == d.colourKey[0] &&
                       Be16(s + 2) == d.colourKey[1] && Be16(s + 4) == d.colourKey[2];
    put(i, Argb(keyed ? 0 : 255, s[0], s[2], s[4]));
  }
}

template <size_t kSample, typename Put>
void ConvertRgba(const uint8_t* row, uint32_t count, Put put) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* s = row + 4 * kSample * i;
    put(i, Argb(s[3 * kSample], s[0], s[kSample], s[2 * kSample]));
  }
}

// R G B A bytes read little-endian are 0xAABBGGRR: red and blue swap places.
void ConvertRgba8Dense(const uint8_t* row, uint32_t count, Pixel* dst) {
  uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Words4 v;
    std::memcpy(&v, row + 4 * size_t{i}, 16);
    v = (v & 0xFF00FF00) | (v >> 16 & 0xFF) | (v << 16 & 0xFF0000);
    std::memcpy(dst + i, &v, 16);
  }
  ConvertRgba<1>(row + 4 * size_t{i}, count - i, Dense{dst + i});
}

template <typename Put>
void ConvertWith(const PngDecoder& d, const uint8_t* row, uint32_t count, Put put) {
  const bool wide = d.bitDepth == 16;
  switch (d.colourType) {
    case kGrey:
    case kPalette:
      if (wide) return ConvertGrey16(d, row, count, put);
      if (d.bitDepth == 8) return ConvertIndexed(d, row, count, put);
      return ConvertPacked(d, row, count, put);
    case kGreyAlpha:
      return wide ? ConvertGreyAlpha<2>(row, count, put) : ConvertGreyAlpha<1>(row, count, put);
    case kRgb:
      return wide ? ConvertRgb16(d, row, count, put) : ConvertRgb8(d, row, count, put);
    default:
      return wide ? ConvertRgba<2>(row, count, put) : ConvertRgba<1>(row, count, put);
  }
}

}  // namespace

void PrepareColours(PngDecoder& d) {
  if (d.colourType == kPalette) {
    for (int i = 0; i < 256; ++i) {
      const uint32_t a = d.transparency == -1 ? d.paletteAlpha[i] : 255;
      d.colours[i] = Argb(a, d.palette[i][0], d.palette[i][1], d.palette[i][2]);
    }
  } else if (d.colourType == kGrey && d.bitDepth <= 8) {
    const uint32_t levels = (1u << d.bitDepth) - 1;
    for (uint32_t s = 0; s <= levels; ++s) {
      const uint32_t g = s * (255 / levels);
      d.colours[s] = Argb(d.transparency == -1 && s == d.greyKey ? 0 : 255, g, g, g);
    }
  }
}

void ConvertRow(const PngDecoder& d, const uint8_t* row, uint32_t count, Pixel* dst,
                uint32_t step) {
  if (step > 1) return ConvertWith(d, row, count, Spread{dst, step});
  if (d.colourType == kRgba && d.bitDepth == 8) return ConvertRgba8Dense(row, count, dst);
  ConvertWith(d, row, count, Dense{dst});
}

}  // namespace tarvel
