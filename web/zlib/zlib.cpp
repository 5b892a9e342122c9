// compress2 and uncompress as zlib writes them, over the streams of
// web/zlib/pako.js, and the CRC, which is small enough to compute here.
#include "zlib.h"

#include <array>
#include <cstdint>

namespace {

// The table of the reflected CRC-32 that PNG and zlib use (polynomial 0xEDB88320).
std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

extern "C" {

// zlib's own bound, which its deflate, and so pako's, never exceeds.
uLong compressBound(uLong sourceLen) {
  return sourceLen + (sourceLen >> 12) + (sourceLen >> 14) + (sourceLen >> 25) + 13;
}

// All the input and all the room at once (32-bit sizes need no pieces), then
// deflate until it stops making progress, as zlib's compress2 does.
int compress2(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen, int level) {
  z_stream stream{};
  int err = deflateInit(&stream, level);
  if (err != Z_OK) return err;
  stream.next_in = const_cast<Bytef*>(source);
  stream.avail_in = static_cast<uInt>(sourceLen);
  stream.next_out = dest;
  stream.avail_out = static_cast<uInt>(*destLen);
  do {
    err = deflate(&stream, Z_FINISH);
  } while (err == Z_OK);
  *destLen = stream.total_out;
  deflateEnd(&stream);
  return err == Z_STREAM_END ? Z_OK : err;
}

// zlib's uncompress: a stream that ends before the room is full, or is cut
// short, is a data error; one that does not fit is a buffer error; what
// follows the end of the stream is not read. With no room it inflates into
// a byte of its own.
int uncompress(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen) {
  Bytef spare[1];
  uLong left = *destLen ? *destLen : 1;
  Bytef* out = *destLen ? dest : spare;
  z_stream stream{};
  int err = inflateInit(&stream);
  if (err != Z_OK) return err;
  stream.next_in = const_cast<Bytef*>(source);
  stream.avail_in = static_cast<uInt>(sourceLen);
  stream.next_out = out;
  stream.avail_out = static_cast<uInt>(left);
  left = 0;
  do {
    err = inflate(&stream, Z_NO_FLUSH);
  } while (err == Z_OK);
  if (out == dest) {
    *destLen = stream.total_out;
  } else if (stream.total_out && err == Z_BUF_ERROR) {
    left = 1;
  }
  inflateEnd(&stream);
  if (err == Z_STREAM_END) return Z_OK;
  if (err == Z_NEED_DICT) return Z_DATA_ERROR;
  if (err == Z_BUF_ERROR && left + stream.avail_out) return Z_DATA_ERROR;
  return err;
}

unsigned long crc32_z(unsigned long crc, const unsigned char* buf, size_t len) {
  static const std::array<uint32_t, 256> table = CrcTable();
  if (!buf) return 0;
  auto c = static_cast<uint32_t>(crc) ^ 0xFFFFFFFFu;
  for (size_t i = 0; i < len; ++i)
    c = table[(c ^ buf[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // extern "C"
