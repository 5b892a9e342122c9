// Arbitrary bytes into the PNG decoder. Linked with libFuzzer this is the fuzz
// target; built with TARVEL_FUZZ_REPLAY its own main runs each file named on
// the command line once, so a crasher replays under the sanitizers or a
// debugger without the fuzzer.
//
// Mutations rarely keep a CRC or an Adler checksum right, which would stop
// nearly every input at the first checks. So each input is also decoded with
// its chunk CRCs rewritten, and an input starting with 'R' is a header and
// raw scanlines that are deflated into a file here, so the filters and
// conversions see arbitrary data too.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <vector>

#include "gfx/png.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Check(const Bytes& bytes) {
  const tarvel::Image image = tarvel::DecodePng(bytes.data(), bytes.size());
  if (!image) return;
  // An image that decodes must be whole; reading every pixel also lets the
  // sanitizers see any that was never written.
  const size_t pixels = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
  if (image->width < 1 || image->height < 1 || image->pixels.size() != pixels) __builtin_trap();
  uint32_t all = 0;
  for (uint32_t p : image->pixels)
    all |= p;
  volatile uint32_t sink = all;
  (void)sink;
}

uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void PutBe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Rewrites the CRC of every whole chunk; returns whether any changed.
bool FixCrcs(Bytes& bytes) {
  bool changed = false;
  for (size_t at = 8; bytes.size() >= 12 && at <= bytes.size() - 12;) {
    const size_t length = Be32(&bytes[at]);
    if (length > bytes.size() - 12 - at) break;
    uint8_t* crc = &bytes[at + 8 + length];
    const uint32_t right = static_cast<uint32_t>(crc32_z(0, &bytes[at + 4], length + 4));
    changed |= Be32(crc) != right;
    PutBe32(crc, right);
    at += 12 + length;
  }
  return changed;
}

void AppendChunk(Bytes& out, const char* type, const uint8_t* data, size_t length) {
  const size_t start = out.size();
  out.resize(start + 12 + length);
  PutBe32(&out[start], static_cast<uint32_t>(length));
  std::copy(type, type + 4, &out[start + 4]);
  std::copy(data, data + length, &out[start + 8]);
  PutBe32(&out[start + 8 + length], static_cast<uint32_t>(crc32_z(0, &out[start + 4], length + 4)));
}

// Takes a length byte and that many units of bytes from the input.
bool TakePart(const uint8_t* data, size_t size, size_t& at, size_t unit, Bytes& part) {
  if (at >= size) return false;
  const size_t length = data[at++] * unit;
  if (length > size - at) return false;
  part.assign(data + at, data + at + length);
  at += length;
  return true;
}

// 'R', 13 header bytes, a count byte and that many palette entries, a length
// byte and that many tRNS bytes, then the scanlines.
void CheckRaw(const uint8_t* data, size_t size) {
  size_t at = 14;
  Bytes palette, trns;
  if (size < at || !TakePart(data, size, at, 3, palette) || !TakePart(data, size, at, 1, trns)) {
    return;
  }
  Bytes out = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  AppendChunk(out, "IHDR", data + 1, 13);
  if (!palette.empty()) AppendChunk(out, "PLTE", palette.data(), palette.size());
  if (!trns.empty()) AppendChunk(out, "tRNS", trns.data(), trns.size());
  uLongf packedSize = compressBound(size - at);
  Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, data + at, size - at, 1) != Z_OK) return;
  AppendChunk(out, "IDAT", packed.data(), packedSize);
  AppendChunk(out, "IEND", nullptr, 0);
  Check(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == 'R') {
    CheckRaw(data, size);
    return 0;
  }
  Bytes bytes(data, data + size);
  Check(bytes);
  if (FixCrcs(bytes)) Check(bytes);
  return 0;
}

#ifdef TARVEL_FUZZ_REPLAY
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: png_fuzz_replay FILE...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "png_fuzz_replay: cannot read %s\n", argv[i]);
      return 2;
    }
    const Bytes bytes((std::istreambuf_iterator<char>(file)), {});
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    std::printf("%s: ran\n", argv[i]);
  }
  return 0;
}
#endif
