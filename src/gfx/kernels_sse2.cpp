// The kernels four pixels at a time with SSE2, which every x86-64 processor has.
#include <emmintrin.h>

#include "gfx/kernels.h"

namespace tarvel {

namespace {

__m128i Load4(const uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store4(uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
__m128i Load2(const uint32_t* p) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}
void Store2(uint32_t* p, __m128i v) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
}
__m128i Load1(const uint32_t* p) {
  return _mm_cvtsi32_si128(static_cast<int>(*p));
}
void Store1(uint32_t* p, __m128i v) {
  *p = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}

// A row shorter than a vector: two pixels and one, with narrower loads so
// that nothing past the end of the row is touched.
template <typename Step>
void EachOfFew(uint32_t* dst, const uint32_t* src, int count, Step step) {
  if (count & 2) {
    Store2(dst, step(Load2(dst), Load2(src)));
    dst += 2;
    src += 2;
  }
  if (count & 1) Store1(dst, step(Load1(dst), Load1(src)));
}

// A pixel's result depends on that pixel alone, and source and destination
// never overlap, so the last vector may overlap the one before it: worked out
// before the loop writes anything and stored after, it leaves no branch that
// varies with the count, which the spans of a circle would mispredict.
// Unrolling keeps the loop's own instructions from limiting the rate.
template <typename Step>
void EachPixel(uint32_t* dst, const uint32_t* src, int count, Step step) {
  if (count < 4) return EachOfFew(dst, src, count, step);
  int last = count - 4;
  __m128i tail = step(Load4(dst + last), Load4(src + last));
#pragma GCC unroll 4
  for (int i = 0; i < last; i += 4)
    Store4(dst + i, step(Load4(dst + i), Load4(src + i)));
  Store4(dst + last, tail);
}

// All ones in the lanes that hold mask pixels.
__m128i MaskLanes(__m128i s) {
  return _mm_cmpeq_epi32(_mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF)), _mm_set1_epi32(0x00FF00FF));
}

__m128i Select(__m128i which, __m128i ifSet, __m128i ifClear) {
  return _mm_or_si128(_mm_and_si128(which, ifSet), _mm_andnot_si128(which, ifClear));
}

// Even bytes are mixed in the low half of each 16-bit lane, odd bytes in the
// high half. (d << 8) + (s - d) * f wraps in 16 bits to the exact
// d * (256 - f) + s * f, which never exceeds 65280, so one multiply is enough.
__m128i Mix(__m128i d, __m128i s, __m128i f) {
  const __m128i low = _mm_set1_epi16(0x00FF);
  __m128i diffEven = _mm_sub_epi16(_mm_and_si128(s, low), _mm_and_si128(d, low));
  __m128i diffOdd = _mm_sub_epi16(_mm_srli_epi16(s, 8), _mm_srli_epi16(d, 8));
  __m128i even = _mm_add_epi16(_mm_slli_epi16(d, 8), _mm_mullo_epi16(diffEven, f));
  __m128i odd = _mm_add_epi16(_mm_andnot_si128(low, d), _mm_mullo_epi16(diffOdd, f));
  return _mm_or_si128(_mm_srli_epi16(even, 8), _mm_andnot_si128(low, odd));
}

// A fill's colour is the same for every pixel, so its share c * a of
// d * (256 - a) + c * a is worked out once.
struct FillTerms {
  __m128i keep;  // 256 - a
  __m128i even;  // c * a for the even bytes
  __m128i odd;   // and for the odd ones
};

FillTerms TermsFor(uint32_t colour) {
  const __m128i low = _mm_set1_epi16(0x00FF);
  __m128i c = _mm_set1_epi32(static_cast<int>(colour));
  __m128i a = _mm_set1_epi16(static_cast<int16_t>(colour >> 24));
  return {_mm_sub_epi16(_mm_set1_epi16(256), a), _mm_mullo_epi16(_mm_and_si128(c, low), a),
          _mm_mullo_epi16(_mm_srli_epi16(c, 8), a)};
}

__m128i FillMix(__m128i d, const FillTerms& t) {
  const __m128i low = _mm_set1_epi16(0x00FF);
  __m128i even = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, low), t.keep), t.even);
  __m128i odd = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(d, 8), t.keep), t.odd);
  return _mm_or_si128(_mm_srli_epi16(even, 8), _mm_andnot_si128(low, odd));
}

void MaskedSse2(uint32_t* dst, const uint32_t* src, int count) {
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  EachPixel(dst, src, count,
            [&](__m128i d, __m128i s) { return Select(MaskLanes(s), d, _mm_and_si128(s, rgb)); });
}

void BlendSse2(uint32_t* dst, const uint32_t* src, int count, int alpha) {
  const __m128i f = _mm_set1_epi16(static_cast<int16_t>(alpha + 1));
  EachPixel(dst, src, count,
            [&](__m128i d, __m128i s) { return Select(MaskLanes(s), d, Mix(d, s, f)); });
}

void FillSse2(uint32_t* dst, int count, uint32_t colour) {
  const FillTerms terms = TermsFor(colour);
  // There is no source; the step ignores the second operand, so it is never loaded.
  EachPixel(dst, dst, count, [&](__m128i d, __m128i) { return FillMix(d, terms); });
}

}  // namespace

const Kernels Sse2Kernels = {MaskedSse2, BlendSse2, FillSse2};

}  // namespace tarvel
