#include "store/replay_file.h"

#include <zlib.h>

#include <algorithm>

#include "core/byte_stream.h"
#include "core/modes.h"
#include "store/stored_file.h"

namespace tarvel {

namespace {

constexpr char kMagic[] = {'T', 'V', 'R', 'P'};
constexpr uint8_t kVersion = 1;
constexpr size_t kHeaderSize = sizeof kMagic + 1 + 4;

bool Fail(std::string& why, const char* reason) {
  why = reason;
  return false;
}

// Grows the body as the stream yields it, so a header that claims more than
// the stream holds costs no more memory than the stream gives.
bool Inflate(const std::vector<uint8_t>& file, uint32_t size, std::vector<uint8_t>& body) {
  constexpr size_t kChunk = size_t{1} << 16;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(file.data() + kHeaderSize);
  stream.avail_in = static_cast<uInt>(file.size() - kHeaderSize);
  int result = Z_OK;
  while (result == Z_OK && body.size() <= size) {
    const size_t done = body.size();
    body.resize(done + kChunk);
    stream.next_out = body.data() + done;
    stream.avail_out = static_cast<uInt>(kChunk);
    result = inflate(&stream, Z_NO_FLUSH);
    body.resize(done + kChunk - stream.avail_out);
    if (result == Z_OK && stream.avail_out == kChunk && stream.avail_in == 0) result = Z_BUF_ERROR;
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END && stream.avail_in == 0 && body.size() == size;
}

bool DecodeBody(const std::vector<uint8_t>& body, ReplayRecord& record, std::string& why) {
  ByteReader in{body};
  record.mode = in.U8();
  record.score = in.I32();
  record.time = in.I32();
  record.explodes = in.I32();
  record.landings = in.I32();
  record.date = in.I64();
  record.snapshot = in.Block(body.size());
  record.stream = in.Block(body.size());
  if (!in.ok) return Fail(why, "cut short");
  if (!in.AtEnd()) return Fail(why, "bytes after the end");
  if (!IsMode(record.mode)) return Fail(why, "an unknown mode");
  if (record.score < 0 || record.time < 0 || record.explodes < 0 || record.landings < 0)
    return Fail(why, "a negative result");
  return true;
}

}  // namespace

std::string EncodeReplay(const ReplayRecord& record) {
  ByteWriter body;
  body.U8(static_cast<uint8_t>(record.mode));
  body.I32(record.score);
  body.I32(record.time);
  body.I32(record.explodes);
  body.I32(record.landings);
  body.I64(record.date);
  body.Block(record.snapshot);
  body.Block(record.stream);
  if (body.bytes.size() > kReplayBodyLimit) return "";
  uLongf packedSize = compressBound(static_cast<uLong>(body.bytes.size()));
  std::string file(kHeaderSize + packedSize, '\0');
  auto* packed = reinterpret_cast<Bytef*>(file.data() + kHeaderSize);
  if (compress2(packed, &packedSize, body.bytes.data(), static_cast<uLong>(body.bytes.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return "";
  file.resize(kHeaderSize + packedSize);
  if (file.size() > kReplayFileLimit) return "";
  file.replace(0, sizeof kMagic, kMagic, sizeof kMagic);
  file[sizeof kMagic] = static_cast<char>(kVersion);
  auto size = static_cast<uint32_t>(body.bytes.size());
  for (int i = 0; i < 4; ++i)
    file[sizeof kMagic + 1 + i] = static_cast<char>(size >> (8 * i));
  return file;
}

bool DecodeReplay(const std::vector<uint8_t>& file, ReplayRecord& record, std::string& why) {
  if (file.size() > kReplayFileLimit) return Fail(why, "too large");
  if (file.size() < kHeaderSize || !std::equal(kMagic, kMagic + sizeof kMagic, file.begin()))
    return Fail(why, "not a replay file");
  if (file[sizeof kMagic] != kVersion) return Fail(why, "a replay version this game cannot read");
  uint32_t size = 0;
  for (int i = 0; i < 4; ++i)
    size |= uint32_t{file[sizeof kMagic + 1 + i]} << (8 * i);
  if (size > kReplayBodyLimit) return Fail(why, "too large");
  std::vector<uint8_t> body;
  if (!Inflate(file, size, body)) return Fail(why, "damaged");
  return DecodeBody(body, record, why);
}

// One byte past the limit tells a file that is too large.
bool ReadReplayFile(const std::string& path, ReplayRecord& record, std::string& why) {
  const StoredFile file = ReadStoredFile(path, kReplayFileLimit + 1);
  if (!file.read) return Fail(why, file.exists ? file.why.c_str() : "cannot be read");
  return DecodeReplay(file.bytes, record, why);
}

}  // namespace tarvel
