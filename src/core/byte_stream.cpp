/*
 * Turns values into bytes appended to a growing vector, and back by advancing a position through a
 * borrowed one. Signed and floating values travel as raw bits through one pair of fixed-size
 * helpers. Failed reads clear ok and return zero or empty, so a caller can test ok once after
 * several reads.
 */
#include "core/byte_stream.h"

#include <bit>

#include "platform/leb128.h"

namespace tarvel {

namespace {

// Low byte first: 0x0102 at size 4 becomes 02 01 00 00.
void PutFixed(std::vector<uint8_t>& out, uint64_t v, int size) {
  for (int i = 0; i < size; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetFixed(ByteReader& in, int size) {
  // Relies on at never lying past the end, where this unsigned subtraction would wrap to a huge
  // count.
  if (!in.ok || in.bytes.size() - in.at < static_cast<size_t>(size)) {
    in.ok = false;
    return 0;
  }
  uint64_t v = 0;
  for (int i = 0; i < size; ++i)
    v |= uint64_t{in.bytes[in.at++]} << (8 * i);
  return v;
}

}  // namespace

void ByteWriter::U8(uint8_t v) {
  bytes.push_back(v);
}

void ByteWriter::I32(int32_t v) {
  PutFixed(bytes, static_cast<uint32_t>(v), 4);
}

void ByteWriter::I64(int64_t v) {
  PutFixed(bytes, static_cast<uint64_t>(v), 8);
}

void ByteWriter::F64(double v) {
  PutFixed(bytes, std::bit_cast<uint64_t>(v), 8);
}

void ByteWriter::Length(uint64_t v) {
  PutLeb128(bytes, v);
}

void ByteWriter::Block(const std::vector<uint8_t>& block) {
  Length(block.size());
  bytes.insert(bytes.end(), block.begin(), block.end());
}

void ByteWriter::Text(const std::string& text) {
  Block({text.begin(), text.end()});
}

uint8_t ByteReader::U8() {
  return static_cast<uint8_t>(GetFixed(*this, 1));
}

int32_t ByteReader::I32() {
  return static_cast<int32_t>(static_cast<uint32_t>(GetFixed(*this, 4)));
}

int64_t ByteReader::I64() {
  return static_cast<int64_t>(GetFixed(*this, 8));
}

double ByteReader::F64() {
  return std::bit_cast<double>(GetFixed(*this, 8));
}

uint64_t ByteReader::Length() {
  uint64_t v = 0;
  if (ok && GetLeb128(bytes, at, v)) return v;
  ok = false;
  return 0;
}

std::vector<uint8_t> ByteReader::Block(uint64_t limit) {
  uint64_t length = Length();
  // Tested before the vector is built, so an oversized length allocates nothing.
  if (!ok || length > limit || length > bytes.size() - at) {
    ok = false;
    return {};
  }
  std::vector<uint8_t> block(bytes.begin() + at, bytes.begin() + at + length);
  at += length;
  return block;
}

std::string ByteReader::Text(uint64_t limit) {
  // A failed read gives the same empty string as a stored empty text; only ok tells them apart.
  std::vector<uint8_t> block = Block(limit);
  return {block.begin(), block.end()};
}

}  // namespace tarvel
