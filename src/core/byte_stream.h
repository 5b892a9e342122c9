// Numbers as bytes for the replay files: fixed-size numbers little-endian,
// lengths as unsigned LEB128, and a reader that stays failed once a read fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvel {

struct ByteWriter {
  std::vector<uint8_t> bytes;
  void U8(uint8_t v);
  void I32(int32_t v);
  void I64(int64_t v);
  void F64(double v);
  void Length(uint64_t v);
  // The length, then the bytes.
  void Block(const std::vector<uint8_t>& block);
  void Text(const std::string& text);
};

struct ByteReader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool ok = true;
  uint8_t U8();
  int32_t I32();
  int64_t I64();
  double F64();
  // Only the shortest encoding reads (platform/leb128.h).
  uint64_t Length();
  // A block no longer than limit and than what is left.
  std::vector<uint8_t> Block(uint64_t limit);
  std::string Text(uint64_t limit);
  bool AtEnd() const { return at >= bytes.size(); }
};

}  // namespace tarvel
