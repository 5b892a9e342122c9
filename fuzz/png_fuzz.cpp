// Arbitrary bytes into the PNG decoder.
//
// Mutations rarely keep a CRC or an Adler checksum right, which would stop
// nearly every input at the first checks. So each input is also decoded with
// its chunk CRCs rewritten, and an input starting with 'R' is a header and
// raw scanlines that are deflated into a file here, so the filters and
// conversions see arbitrary data too.
#include "gfx/png.h"
#include "png_bytes.h"

namespace {

using tarvel::fuzz::Bytes;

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
  using namespace tarvel;
  using namespace tarvel::fuzz;
  size_t at = 14;
  Bytes palette, trns;
  if (size < at || !TakePart(data, size, at, 3, palette) || !TakePart(data, size, at, 1, trns)) {
    return;
  }
  Bytes out = PngSignature();
  AppendPngChunk(out, "IHDR", data + 1, 13);
  if (!palette.empty()) AppendPngChunk(out, "PLTE", palette.data(), palette.size());
  if (!trns.empty()) AppendPngChunk(out, "tRNS", trns.data(), trns.size());
  if (!AppendImageData(out, data + at, size - at)) return;
  AppendPngChunk(out, "IEND", nullptr, 0);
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
  if (tarvel::fuzz::FixCrcs(bytes)) Check(bytes);
  return 0;
}
