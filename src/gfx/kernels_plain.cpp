#include "gfx/kernels.h"
#include "gfx/screen.h"

namespace tarvel {

namespace {

// d + floor((s - d) * f / 256) for f in 0..256, written as the equivalent
// (d * (256 - f) + s * f) >> 8, which never goes negative.
uint32_t MixBytes(uint32_t d, uint32_t s, uint32_t f) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t db = (d >> shift) & 0xFF;
    uint32_t sb = (s >> shift) & 0xFF;
    out |= ((db * (256 - f) + sb * f) >> 8) << shift;
  }
  return out;
}

void MaskedPlain(uint32_t* dst, const uint32_t* src, int count) {
  for (int i = 0; i < count; ++i) {
    if (!IsMaskPixel(src[i])) dst[i] = src[i] & 0x00FFFFFF;
  }
}

void BlendPlain(uint32_t* dst, const uint32_t* src, int count, int alpha) {
  uint32_t f = static_cast<uint32_t>(alpha) + 1;
  for (int i = 0; i < count; ++i) {
    if (!IsMaskPixel(src[i])) dst[i] = MixBytes(dst[i], src[i], f);
  }
}

void FillPlain(uint32_t* dst, int count, uint32_t colour) {
  uint32_t a = colour >> 24;
  for (int i = 0; i < count; ++i)
    dst[i] = MixBytes(dst[i], colour, a);
}

}  // namespace

const Kernels PlainKernels = {MaskedPlain, BlendPlain, FillPlain};

}  // namespace tarvel
