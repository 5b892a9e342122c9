#include "platform/utf8.h"

#include <cstddef>

namespace tarvel {

namespace {

// The length of the sequence a byte leads by its form, or 0 for a
// continuation byte or one that leads no sequence of up to four bytes.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF8 ? 4 : 0;
}

// The smallest code point each length may carry; below it the form is overlong.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

// The length of the well-formed sequence at text[at] with its code point, or 0.
size_t ReadSequence(std::string_view text, size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = SequenceLength(lead);
  if (length == 0 || text.size() - at < length) return 0;
  code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < kSmallest[length] || surrogate || code > 0x10FFFF ? 0 : length;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codes;
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const size_t length = ReadSequence(text, at, code);
    if (length > 0) codes.push_back(code);
    at += length > 0 ? length : 1;
  }
  return codes;
}

}  // namespace tarvel
