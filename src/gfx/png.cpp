// LoadPng: reads a PNG file whole and checks it, rule by rule, before any
// pixel is built. Each check returns false at the first defect.
#include "gfx/png.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>

#include "gfx/png_decoder.h"

namespace tarvel {

namespace {

// Anything shorter is refused outright, whatever it holds.
constexpr size_t kSmallestFile = 49;
constexpr size_t kChunkFrame = 12;  // length, type and CRC around the data
constexpr uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Later chunks of the same type are ignored. The pointer leads into d.chunks, so it holds only
// while that vector doesn't grow.
const PngChunk* FirstChunk(const PngDecoder& d, uint32_t type) {
  const auto at = std::find_if(d.chunks.begin(), d.chunks.end(),
                               [type](const PngChunk& c) { return c.type == type; });
  return at == d.chunks.end() ? nullptr : &*at;
}

bool CheckFileSize(const PngDecoder& d) {
  return d.fileSize >= kSmallestFile;
}

bool CheckSignature(const PngDecoder& d) {
  for (size_t i = 0; i < sizeof kSignature; ++i) {
    if (d.file[i] != kSignature[i]) return false;
  }
  return true;
}

// Takes the chunk at d.offset, records it in place and moves the offset past it. The offset never
// passes fileSize, so the subtraction below can't wrap.
bool ReadChunk(PngDecoder& d) {
  const size_t left = d.fileSize - d.offset;
  if (left < 8) return false;
  const uint8_t* at = d.file + d.offset;
  const uint32_t length = Be32(at);
  // The frame is tested first so that left - kChunkFrame can't wrap; comparing this way round also
  // avoids adding to a length that may be near the 32-bit limit. With 20 bytes left, a length of 8
  // passes and 9 fails.
  if (left < kChunkFrame || length > left - kChunkFrame) return false;
  const uint32_t crc = Be32(at + 8 + length);
  // The CRC covers the type and the data but not the length field.
  if (crc32_z(0, at + 4, size_t{length} + 4) != crc) return false;
  d.chunks.push_back({length, Be32(at + 4), at + 8, crc});
  d.offset += kChunkFrame + length;
  return true;
}

bool ReadChunks(PngDecoder& d) {
  d.offset = sizeof kSignature;
  // Ends exactly at the end of the file: stray bytes after the last chunk are taken for another
  // chunk and must pass as one.
  while (d.offset < d.fileSize) {
    if (!ReadChunk(d)) return false;
  }
  return true;
}

// Also guarantees the non-empty list that ReadHeader's front() needs.
bool CheckChunkList(const PngDecoder& d) {
  return d.chunks.size() >= 3 && d.chunks.back().type == ChunkType("IEND");
}

bool ReadHeader(PngDecoder& d) {
  const PngChunk& ihdr = d.chunks.front();
  // The length is settled before the thirteen bytes are read; their values are only stored here
  // and judged by the checks that follow.
  if (ihdr.type != ChunkType("IHDR") || ihdr.length != 13) return false;
  d.width = Be32(ihdr.data);
  d.height = Be32(ihdr.data + 4);
  d.bitDepth = ihdr.data[8];
  d.colourType = ihdr.data[9];
  d.compressionMethod = ihdr.data[10];
  d.filterMethod = ihdr.data[11];
  d.interlaceMethod = ihdr.data[12];
  return true;
}

// Row conversion relies on this: it divides by the depth for packed samples and takes any colour
// type it doesn't name for RGBA.
bool CheckDepth(const PngDecoder& d) {
  const uint8_t depth = d.bitDepth;
  switch (d.colourType) {
    case kGrey:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case kPalette:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case kRgb:
    case kGreyAlpha:
    case kRgba:
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

bool CheckMethods(const PngDecoder& d) {
  return d.compressionMethod == 0 && d.filterMethod == 0 &&
         (d.interlaceMethod == 0 || d.interlaceMethod == 1);
}

// The Image holds signed 32-bit sizes and one vector of every pixel.
bool CheckImageSize(const PngDecoder& d) {
  constexpr uint32_t kMaxSide = std::numeric_limits<int32_t>::max();
  if (d.width == 0 || d.height == 0 || d.width > kMaxSide || d.height > kMaxSide) return false;
  size_t pixels = 0;
  // Two 31-bit sides always fit a 64-bit product; the overflow test matters where size_t has 32
  // bits.
  if (__builtin_mul_overflow(size_t{d.width}, size_t{d.height}, &pixels)) return false;
  return pixels <= std::vector<Pixel>().max_size();
}

// Leaves d.packed pointing at one continuous stream. A lone IDAT is used where it lies in the file
// buffer; several are copied in file order, so lengths 10, 0 and 5 give 15 bytes. No IDAT, or only
// empty ones, is a failure.
bool JoinImageData(PngDecoder& d) {
  const PngChunk* only = nullptr;
  int count = 0;
  for (const PngChunk& c : d.chunks) {
    if (c.type != ChunkType("IDAT")) continue;
    d.packedLength += c.length;  // chunks lie apart within the file, so no overflow
    only = &c;
    ++count;
  }
  if (d.packedLength == 0) return false;
  if (count == 1) {
    d.packed = only->data;
    return true;
  }
  d.joined.reserve(d.packedLength);
  for (const PngChunk& c : d.chunks) {
    if (c.type == ChunkType("IDAT")) d.joined.insert(d.joined.end(), c.data, c.data + c.length);
  }
  d.packed = d.joined.data();
  return true;
}

bool SizeAndInflate(PngDecoder& d) {
  size_t expected = 0;
  return PlanPasses(d, expected) && InflateImageData(d, expected);
}

// Depths below 8 count as one byte, the least distance PNG filters look back. 16-bit RGBA gives 2
// * 4 = 8, 1-bit grey gives 1.
void CountBytesPerPixel(PngDecoder& d) {
  const int32_t sample = d.bitDepth >= 8 ? d.bitDepth / 8 : 1;
  const int32_t channels = d.colourType == kRgb         ? 3
                           : d.colourType == kGreyAlpha ? 2
                           : d.colourType == kRgba      ? 4
                                                        : 1;
  d.bytesPerPixel = sample * channels;
}

bool ReadPalette(PngDecoder& d) {
  if (d.colourType != kPalette) return true;
  const PngChunk* plte = FirstChunk(d, ChunkType("PLTE"));
  // The limit of 256 entries keeps the copy below inside d.palette.
  if (!plte || plte->length / 3 > 256) return false;
  d.paletteCount = static_cast<int32_t>(plte->length / 3);
  for (int32_t i = 0; i < d.paletteCount; ++i) {
    for (int k = 0; k < 3; ++k)
      d.palette[i][k] = plte->data[3 * i + k];
  }
  return true;
}

// No tRNS chunk is fine. Exactly -1 is what the conversion code tests for, so the flag must keep
// that value. The two colour types with their own alpha refuse the chunk.
bool ReadTransparency(PngDecoder& d) {
  const PngChunk* trns = FirstChunk(d, ChunkType("tRNS"));
  if (!trns) return true;
  d.transparency = -1;
  switch (d.colourType) {
    case kGrey:
      if (trns->length != 2) return false;
      d.greyKey = Be16(trns->data);
      return true;
    case kRgb:
      if (trns->length != 6) return false;
      for (int k = 0; k < 3; ++k)
        d.colourKey[k] = Be16(trns->data + 2 * k);
      return true;
    case kPalette:
      if (trns->length > 256) return false;
      // Entries past the end of the chunk stay opaque: two bytes set entries 0 and 1, and the rest
      // keep 255.
      d.paletteAlpha.fill(255);
      for (uint32_t i = 0; i < trns->length; ++i)
        d.paletteAlpha[i] = trns->data[i];
      return true;
    default:
      return false;
  }
}

// The order matters: the size check makes the signature's eight bytes readable, the chunk list
// must exist before the header is read, and the header must be checked before passes are sized
// from it.
bool CheckPng(PngDecoder& d) {
  if (!CheckFileSize(d) || !CheckSignature(d) || !ReadChunks(d) || !CheckChunkList(d)) return false;
  if (!ReadHeader(d) || !CheckImageSize(d) || !CheckDepth(d) || !CheckMethods(d)) return false;
  if (!JoinImageData(d) || !SizeAndInflate(d)) return false;
  CountBytesPerPixel(d);
  if (!ReadPalette(d) || !ReadTransparency(d)) return false;
  d.valid = -1;
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Binary mode: no translation of line ends. A directory opens too, and seeks
// to a size it does not have: only a regular file is read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  struct stat info;
  if (!file || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file.get());
  // Covers an empty file and ftell's -1 on failure alike.
  if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  bytes.assign(static_cast<size_t>(size), 0);
  return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace

// The decoder keeps pointers into data rather than a copy, so the buffer must stay unchanged until
// this returns. Running out of memory gives the null image, as a defect does.
Image DecodePng(const uint8_t* data, size_t size) {
  try {
    PngDecoder d;
    d.file = data;
    d.fileSize = size;
    if (!CheckPng(d)) return nullptr;
    return BuildImage(d);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

Image LoadPng(const std::string& path) {
  // DecodePng catches its own allocation failures; this one is for the file buffer.
  try {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    return DecodePng(bytes.data(), bytes.size());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace tarvel
