// Undoes the PNG row filters in place, one loop per filter type. In a pass's
// first row the byte above is 0, and so is the byte left of it.
//
// Sub, Average and Paeth depend on the pixel to the left, so their loops are
// made for each pixel size and keep that pixel in registers. Narrow pixels go
// byte by byte, their channels independent chains the processor runs side by
// side; wider ones a whole pixel at a time, each channel a 16-bit lane of one
// vector. Paeth, with the most work per byte, turns to vectors from 3 bytes
// per pixel, Sub and Average from 4.
#include <cstdlib>
#include <cstring>
#include <utility>

#include "gfx/png_decoder.h"

namespace tarvel {

namespace {

using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Lanes = int16_t __attribute__((vector_size(16)));

template <size_t N, typename Each>
inline void Unrolled(Each each) {
  [&]<size_t... K>(std::index_sequence<K...>) {
    (each(K), ...);
  }
  (std::make_index_sequence<N>());
}

// Runs step(i, k) for every byte i of the row, k its channel.
template <size_t N, typename Step>
inline void EachByte(size_t length, Step step) {
  for (size_t i = 0; i < length; i += N)
    Unrolled<N>([&](size_t k) { step(i + k, k); });
}

// One pixel of N bytes in the low lanes; byte by byte, which compilers merge.
template <size_t N>
inline Lanes Load(const uint8_t* p) {
  uint64_t w = 0;
  Unrolled<N>([&](size_t k) { w |= uint64_t{p[k]} << (8 * k); });
  Bytes8 bytes;
  std::memcpy(&bytes, &w, 8);
  return __builtin_convertvector(bytes, Lanes);
}

template <size_t N>
inline void Store(uint8_t* p, Lanes v) {
  const Bytes8 bytes = __builtin_convertvector(v, Bytes8);
  uint64_t w;
  std::memcpy(&w, &bytes, 8);
  Unrolled<N>([&](size_t k) { p[k] = static_cast<uint8_t>(w >> (8 * k)); });
}

inline Lanes Abs(Lanes x) {
  const Lanes sign = x >> 15;
  return (x ^ sign) - sign;
}

// Ties go to a, then b. Branch-free: on photographs the pick is a coin toss.
inline uint8_t Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  const int bc = pb <= pc ? b : c;
  return static_cast<uint8_t>(((pa <= pb) & (pa <= pc)) ? a : bc);
}

inline Lanes Paeth(Lanes a, Lanes b, Lanes c) {
  const Lanes e = b - c, d = a - c;
  const Lanes pa = Abs(e), pb = Abs(d), pc = Abs(d + e);
  const Lanes pickA = (pa <= pb) & (pa <= pc), pickB = pb <= pc;
  return (pickA & a) | (~pickA & ((pickB & b) | (~pickB & c)));
}

void Up(uint8_t* row, const uint8_t* prev, size_t length) {
  size_t i = 0;
  for (; i + 16 <= length; i += 16) {
    Bytes16 v, b;
    std::memcpy(&v, row + i, 16);
    std::memcpy(&b, prev + i, 16);
    v += b;
    std::memcpy(row + i, &v, 16);
  }
  for (; i < length; ++i)
    row[i] = static_cast<uint8_t>(row[i] + prev[i]);
}

template <size_t N>
void Sub(uint8_t* row, size_t length) {
  if constexpr (N <= 3) {
    uint8_t a[N] = {};
    EachByte<N>(length, [&](size_t i, size_t k) { a[k] = row[i] = uint8_t(row[i] + a[k]); });
  } else {
    Lanes a = {};
    for (size_t i = 0; i < length; i += N)
      Store<N>(row + i, a = (Load<N>(row + i) + a) & 0xFF);
  }
}

// b is 0 in the first row; prev is only read when there is one.
template <size_t N, bool kFirstRow>
void Average(uint8_t* row, const uint8_t* prev, size_t length) {
  if constexpr (N <= 3) {
    uint8_t a[N] = {};
    EachByte<N>(length, [&](size_t i, size_t k) {
      const int b = kFirstRow ? 0 : prev[i];
      a[k] = row[i] = static_cast<uint8_t>(row[i] + ((a[k] + b) >> 1));
    });
  } else {
    Lanes a = {};
    for (size_t i = 0; i < length; i += N) {
      const Lanes b = kFirstRow ? Lanes{} : Load<N>(prev + i);
      Store<N>(row + i, a = (Load<N>(row + i) + ((a + b) >> 1)) & 0xFF);
    }
  }
}

// Left of the first pixel a and c are 0, which the zeroed registers give.
template <size_t N>
void PaethRow(uint8_t* row, const uint8_t* prev, size_t length) {
  if constexpr (N <= 2) {
    uint8_t a[N] = {}, c[N] = {};
    EachByte<N>(length, [&](size_t i, size_t k) {
      const uint8_t b = prev[i];
      a[k] = row[i] = static_cast<uint8_t>(row[i] + Paeth(a[k], b, c[k]));
      c[k] = b;
    });
  } else {
    Lanes a = {}, c = {};
    for (size_t i = 0; i < length; i += N) {
      const Lanes b = Load<N>(prev + i);
      Store<N>(row + i, a = (Load<N>(row + i) + Paeth(a, b, c)) & 0xFF);
      c = b;
    }
  }
}

template <size_t N>
void Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prev, size_t length) {
  switch (filter) {
    case 1:
      return Sub<N>(row, length);
    case 2:
      if (prev) Up(row, prev, length);
      return;
    case 3:
      return prev ? Average<N, false>(row, prev, length) : Average<N, true>(row, prev, length);
    case 4:
      // With nothing above, Paeth always picks a: the Sub filter.
      return prev ? PaethRow<N>(row, prev, length) : Sub<N>(row, length);
    default:
      return;
  }
}

}  // namespace

// Every row length is a whole number of pixels, so the loops above step by N.
void UnfilterRow(uint8_t filter, uint8_t* row, const uint8_t* prev, size_t length, int bpp) {
  switch (bpp) {
    case 1:
      return Unfilter<1>(filter, row, prev, length);
    case 2:
      return Unfilter<2>(filter, row, prev, length);
    case 3:
      return Unfilter<3>(filter, row, prev, length);
    case 4:
      return Unfilter<4>(filter, row, prev, length);
    case 6:
      return Unfilter<6>(filter, row, prev, length);
    default:
      return Unfilter<8>(filter, row, prev, length);
  }
}

}  // namespace tarvel
