// The decoders side by side, each asked for 8-bit RGBA (ours: 0xAARRGGBB),
// with the transforms a game would ask of it.
#include <spng.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "bench/png_bench.h"
#include "gfx/png.h"
#include "support/libpng_read.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace tarvel {

namespace {

uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

bool DecodeOurs(const Bytes& file) {
  return DecodePng(file.data(), file.size()) != nullptr;
}

// The classic interface with the transforms that give our pixels, 0xAARRGGBB in memory.
bool DecodeLibpng(const Bytes& file) {
  LibpngImage image;
  return DecodeWithLibpng(file, image);
}

bool DecodeSpng(const Bytes& file) {
  spng_ctx* ctx = spng_ctx_new(0);
  if (!ctx) return false;
  size_t size = 0;
  bool ok = spng_set_png_buffer(ctx, file.data(), file.size()) == 0 &&
            spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
  if (ok) {
    Bytes pixels(size);
    ok = spng_decode_image(ctx, pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
  }
  spng_ctx_free(ctx);
  return ok;
}

bool DecodeStb(const Bytes& file) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width,
                                          &height, &channels, 4);
  stbi_image_free(pixels);
  return pixels != nullptr;
}

// The joined IDAT data and a buffer of the inflated size; only uncompress is timed.
Inflation PrepareInflation(const Bytes& file) {
  Inflation inflation;
  size_t inflated = 0;
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = Be32(&file[at]);
    if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
      inflation.packed.insert(inflation.packed.end(), &file[at + 8], &file[at + 8 + length]);
    }
    at += 12 + length;
  }
  Bytes probe(64 << 20);
  uLongf size = probe.size();
  if (uncompress(probe.data(), &size, inflation.packed.data(), inflation.packed.size()) == Z_OK) {
    inflated = size;
  }
  inflation.out.resize(inflated);
  return inflation;
}

bool Inflate(Inflation& inflation) {
  uLongf size = inflation.out.size();
  return uncompress(inflation.out.data(), &size, inflation.packed.data(),
                    inflation.packed.size()) == Z_OK;
}

}  // namespace tarvel
