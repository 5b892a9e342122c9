#include "store/replay_file.h"

#include <zlib.h>

#include <algorithm>
#include <span>
#include <utility>

#include "core/byte_stream.h"
#include "core/modes.h"
#include "store/stored_file.h"

namespace tarvel {

namespace {

constexpr char kMagic[] = {'T', 'V', 'R', 'P'};
// Format 1 holds no rules version: its files were all played by rules 1.
constexpr uint8_t kFirstFormat = 1;
constexpr uint8_t kFormat = 2;
constexpr size_t kFirstHeaderSize = sizeof kMagic + 1 + 4;
constexpr size_t kHeaderSize = sizeof kMagic + 1 + 4 + 4;
constexpr size_t kChunk = size_t{1} << 16;

bool Fail(std::string& why, const char* reason) {
  why = reason;
  return false;
}

struct Header {
  uint32_t rules = 1;
  uint32_t bodySize = 0;
  size_t size = kFirstHeaderSize;
};

uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= uint32_t{bytes[at + i]} << (8 * i);
  return v;
}

void PutLe32(std::string& file, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i)
    file[at + i] = static_cast<char>(v >> (8 * i));
}

// From the first kHeaderSize bytes of the file, or all of a shorter one.
bool ReadHeader(std::span<const uint8_t> head, Header& header, std::string& why) {
  if (head.size() < kFirstHeaderSize || !std::equal(kMagic, kMagic + sizeof kMagic, head.begin()))
    return Fail(why, "not a replay file");
  const uint8_t format = head[sizeof kMagic];
  if (format == kFirstFormat) {
    header = {1, Le32(head, sizeof kMagic + 1), kFirstHeaderSize};
  } else if (format == kFormat && head.size() >= kHeaderSize) {
    header = {Le32(head, sizeof kMagic + 1), Le32(head, sizeof kMagic + 5), kHeaderSize};
  } else {
    return Fail(why, format == kFormat ? "damaged" : "a replay format this game cannot read");
  }
  return header.bodySize <= kReplayBodyLimit || Fail(why, "too large");
}

// Grows the body as the stream yields it, so a header that claims more than
// the stream holds costs no more memory than the stream gives, and stops a
// chunk past the size the header states, however far the stream would go.
bool Inflate(std::span<const uint8_t> packed, uint32_t size, std::vector<uint8_t>& body) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  body.reserve(size + kChunk);  // address space only, until it is written
  int result = Z_OK;
  while (result == Z_OK && body.size() <= size) {
    const size_t done = body.size();
    body.resize(done + kChunk);
    stream.next_out = body.data() + done;
    stream.avail_out = static_cast<uInt>(kChunk);
    result = inflate(&stream, Z_NO_FLUSH);
    const bool stuck = stream.avail_out == kChunk && stream.avail_in == 0;
    body.resize(done + kChunk - stream.avail_out);
    if (result == Z_OK && stuck) result = Z_BUF_ERROR;
  }
  inflateEnd(&stream);
  // Nothing may follow the zlib stream.
  return result == Z_STREAM_END && stream.avail_in == 0 && body.size() == size;
}

}  // namespace

// The stream ends the body, so it is the body itself, its front taken off:
// a replay's bytes are in memory once.
bool DecodeReplayBody(std::vector<uint8_t> body, ReplayRecord& record, std::string& why) {
  ByteReader in{body};
  record.mode = in.U8();
  record.score = in.I32();
  record.time = in.I32();
  record.explodes = in.I32();
  record.landings = in.I32();
  record.date = in.I64();
  record.snapshot = in.Block(kReplaySnapshotLimit);
  const uint64_t streamSize = in.Length();
  if (!in.ok || streamSize > body.size() - in.at) return Fail(why, "a damaged body");
  if (streamSize < body.size() - in.at) return Fail(why, "bytes after the end");
  if (!IsMode(record.mode)) return Fail(why, "an unknown mode");
  if (record.score < 0 || record.time < 0 || record.explodes < 0 || record.landings < 0)
    return Fail(why, "a negative result");
  body.erase(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(in.at));
  record.stream = std::move(body);
  return true;
}

std::vector<uint8_t> EncodeReplayBody(const ReplayRecord& record) {
  ByteWriter body;
  body.U8(static_cast<uint8_t>(record.mode));
  body.I32(record.score);
  body.I32(record.time);
  body.I32(record.explodes);
  body.I32(record.landings);
  body.I64(record.date);
  body.Block(record.snapshot);
  body.Block(record.stream);
  return std::move(body.bytes);
}

std::string EncodeReplay(const ReplayRecord& record) {
  const std::vector<uint8_t> body = EncodeReplayBody(record);
  if (body.size() > kReplayBodyLimit || record.snapshot.size() > kReplaySnapshotLimit) return "";
  uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
  std::string file(kHeaderSize + packedSize, '\0');
  auto* packed = reinterpret_cast<Bytef*>(file.data() + kHeaderSize);
  if (compress2(packed, &packedSize, body.data(), static_cast<uLong>(body.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return "";
  file.resize(kHeaderSize + packedSize);
  if (file.size() > kReplayFileLimit) return "";
  file.replace(0, sizeof kMagic, kMagic, sizeof kMagic);
  file[sizeof kMagic] = static_cast<char>(kFormat);
  PutLe32(file, sizeof kMagic + 1, record.rules);
  PutLe32(file, sizeof kMagic + 5, static_cast<uint32_t>(body.size()));
  return file;
}

bool DecodeReplay(const std::vector<uint8_t>& file, ReplayRecord& record, std::string& why) {
  if (file.size() > kReplayFileLimit) return Fail(why, "too large");
  Header header;
  const std::span<const uint8_t> bytes(file);
  if (!ReadHeader(bytes.first(std::min(file.size(), kHeaderSize)), header, why)) return false;
  std::vector<uint8_t> body;
  if (!Inflate(bytes.subspan(header.size), header.bodySize, body)) return Fail(why, "damaged");
  record.rules = header.rules;
  return DecodeReplayBody(std::move(body), record, why);
}

// One byte past the limit tells a file that is too large.
bool ReadReplayFile(const std::string& path, ReplayRecord& record, std::string& why) {
  const StoredFile file = ReadStoredFile(path, kReplayFileLimit + 1);
  if (!file.read) return Fail(why, file.exists ? file.why.c_str() : "cannot be read");
  return DecodeReplay(file.bytes, record, why);
}

std::string OtherRules(const ReplayRecord& record) {
  if (record.rules == kRulesVersion) return "";
  return "recorded with rules version " + std::to_string(record.rules) +
         "; this game plays version " + std::to_string(kRulesVersion);
}

}  // namespace tarvel
