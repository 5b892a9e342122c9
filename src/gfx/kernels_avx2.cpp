// The kernels eight pixels at a time with AVX2. Built with -mavx2, so nothing
// here may run before ProcessorRuns(KernelSet::Avx2) has said yes.
#include <immintrin.h>

#include "gfx/kernels.h"

namespace tarvel {

namespace {

__m256i Load8(const uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
void Store8(uint32_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// The first n (below eight) pixels; masked loads touch nothing past them.
__m256i LoadFirst(const uint32_t* p, int n) {
  __m256i lanes =
      _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes);
}

// Masked stores are microcoded and slow on some processors, so the first n
// (below eight) pixels go out in pieces of four, two and one.
void StoreFirst(uint32_t* p, __m256i v, int n) {
  __m128i part = _mm256_castsi256_si128(v);
  if (n & 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), part);
    part = _mm256_extracti128_si256(v, 1);
    p += 4;
  }
  if (n & 2) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), part);
    part = _mm_srli_si128(part, 8);
    p += 2;
  }
  if (n & 1) *p = static_cast<uint32_t>(_mm_cvtsi128_si32(part));
}

// A row shorter than a vector: masked loads and pieces of stores.
template <typename Step>
void EachOfFew(uint32_t* dst, const uint32_t* src, int count, Step step) {
  if (count > 0) StoreFirst(dst, step(LoadFirst(dst, count), LoadFirst(src, count)), count);
}

// A pixel's result depends on that pixel alone, and source and destination
// never overlap, so the last vector may overlap the one before it: worked out
// before the loop writes anything and stored after, it leaves no branch that
// varies with the count, which the spans of a circle would mispredict.
// Unrolling keeps the loop's own instructions from limiting the rate.
template <typename Step>
void EachPixel(uint32_t* dst, const uint32_t* src, int count, Step step) {
  if (count < 8) return EachOfFew(dst, src, count, step);
  int last = count - 8;
  __m256i tail = step(Load8(dst + last), Load8(src + last));
#pragma GCC unroll 4
  for (int i = 0; i < last; i += 8)
    Store8(dst + i, step(Load8(dst + i), Load8(src + i)));
  Store8(dst + last, tail);
}

// All ones in the lanes that hold mask pixels.
__m256i MaskLanes(__m256i s) {
  return _mm256_cmpeq_epi32(_mm256_and_si256(s, _mm256_set1_epi32(0x00FFFFFF)),
                            _mm256_set1_epi32(0x00FF00FF));
}

// The high byte of each 16-bit lane of even goes to the low byte, beside the
// high byte of odd; one blend does what a mask and an or would.
__m256i Combine(__m256i even, __m256i odd) {
  return _mm256_blendv_epi8(odd, _mm256_srli_epi16(even, 8), _mm256_set1_epi16(0x00FF));
}

// Even bytes are mixed in the low half of each 16-bit lane, odd bytes in the
// high half. (d << 8) + (s - d) * f wraps in 16 bits to the exact
// d * (256 - f) + s * f, which never exceeds 65280, so one multiply is enough.
__m256i Mix(__m256i d, __m256i s, __m256i f) {
  const __m256i low = _mm256_set1_epi16(0x00FF);
  __m256i diffEven = _mm256_sub_epi16(_mm256_and_si256(s, low), _mm256_and_si256(d, low));
  __m256i diffOdd = _mm256_sub_epi16(_mm256_srli_epi16(s, 8), _mm256_srli_epi16(d, 8));
  __m256i even = _mm256_add_epi16(_mm256_slli_epi16(d, 8), _mm256_mullo_epi16(diffEven, f));
  __m256i odd = _mm256_add_epi16(_mm256_andnot_si256(low, d), _mm256_mullo_epi16(diffOdd, f));
  return Combine(even, odd);
}

// A fill's colour is the same for every pixel, so its part of
// d * (256 - a) + c * a is worked out once. The bytes of d, less 128 so that
// they count as signed, meet 256 - a (a byte once a is at least 1) in one
// multiply-add of bytes for the even ones and one for the odd; the terms
// give the 128 back.
struct FillTerms {
  __m256i keepEven;  // 256 - a under the even bytes, 0 under the odd
  __m256i keepOdd;   // the other way round
  __m256i even;      // (256 - a) * 128 + c * a for the even bytes
  __m256i odd;       // and for the odd ones
};

FillTerms TermsFor(uint32_t colour) {
  const __m256i low = _mm256_set1_epi16(0x00FF);
  __m256i c = _mm256_set1_epi32(static_cast<int>(colour));
  __m256i a = _mm256_set1_epi16(static_cast<int16_t>(colour >> 24));
  __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), a);
  __m256i given = _mm256_slli_epi16(keep, 7);
  return {keep, _mm256_slli_epi16(keep, 8),
          _mm256_add_epi16(given, _mm256_mullo_epi16(_mm256_and_si256(c, low), a)),
          _mm256_add_epi16(given, _mm256_mullo_epi16(_mm256_srli_epi16(c, 8), a))};
}

__m256i FillMix(__m256i d, const FillTerms& t) {
  __m256i centred = _mm256_xor_si256(d, _mm256_set1_epi8(static_cast<char>(0x80)));
  __m256i even = _mm256_add_epi16(_mm256_maddubs_epi16(t.keepEven, centred), t.even);
  __m256i odd = _mm256_add_epi16(_mm256_maddubs_epi16(t.keepOdd, centred), t.odd);
  return Combine(even, odd);
}

void MaskedAvx2(uint32_t* dst, const uint32_t* src, int count) {
  const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
  EachPixel(dst, src, count, [&](__m256i d, __m256i s) {
    return _mm256_blendv_epi8(_mm256_and_si256(s, rgb), d, MaskLanes(s));
  });
}

void BlendAvx2(uint32_t* dst, const uint32_t* src, int count, int alpha) {
  const __m256i f = _mm256_set1_epi16(static_cast<int16_t>(alpha + 1));
  EachPixel(dst, src, count, [&](__m256i d, __m256i s) {
    return _mm256_blendv_epi8(Mix(d, s, f), d, MaskLanes(s));
  });
}

void FillAvx2(uint32_t* dst, int count, uint32_t colour) {
  if ((colour >> 24) == 0) return;  // leaves every pixel as it is
  const FillTerms terms = TermsFor(colour);
  // There is no source; the step ignores the second operand, so it is never loaded.
  EachPixel(dst, dst, count, [&](__m256i d, __m256i) { return FillMix(d, terms); });
}

}  // namespace

const Kernels Avx2Kernels = {MaskedAvx2, BlendAvx2, FillAvx2};

}  // namespace tarvel
