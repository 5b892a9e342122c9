#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvel {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Every malformed byte is left out by itself: what follows it still decodes.
TEST(Utf8Test, DecodesWellFormedSequencesAndLeavesOutEveryOtherByte) {
  struct Case {
    std::string_view text;
    std::u32string codes;
  } cases[] = {
      {""sv, U""},
      {"a\0b"sv, U"a\0b"s},
      // the edges of each length
      {"\x7F"sv, U"\x7F"},
      {"\xC2\x80\xC3\xAB\xDF\xBF"sv, U"\x80\xEB\x7FF"},
      {"\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"sv, U"\x800\x20AC\xFFFF"},
      {"\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"sv, U"\x10000\x1F600\x10FFFF"},
      // overlong forms, beside the smallest well-formed sequence of their length
      {"a\xC0\x80z"sv, U"az"},
      {"a\xC1\x81z"sv, U"az"},
      {"\xE0\x9F\xBF\xE0\xA0\x80"sv, U"\x800"},
      {"\xF0\x8F\xBF\xBF\xF0\x90\x80\x80"sv, U"\x10000"},
      // surrogates, and the code points next to them
      {"\xED\x9F\xBF\xED\xA0\x80\xED\xBF\xBF\xEE\x80\x80"sv, U"\xD7FF\xE000"},
      // cut short, at the end and before another character
      {"a\xC3"sv, U"a"},
      {"a\xE2\x82"sv, U"a"},
      {"a\xF0\x9F\x98"sv, U"a"},
      {"\xC3z"sv, U"z"},
      {"\xE2\x82z"sv, U"z"},
      {"\xF0\x9F\x98\xC3\xAB"sv, U"\xEB"},
      {std::string_view("a\xE2\x82\xAC", 3), U"a"},  // nothing past the end is read
      // stray continuation bytes
      {"\x80"sv, U""},
      {"a\x80\xBFz"sv, U"az"},
      {"\xC3\xAB\xAB"sv, U"\xEB"},
      // past U+10FFFF, and bytes that never lead
      {"\xF4\x90\x80\x80"sv, U""},
      {"\xF5\x80\x80\x80z"sv, U"z"},
      {"\xF8\x88\x80\x80\x80\xFE\xFF"sv, U""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.text), c.codes) << testing::PrintToString(std::string(c.text));
  }
}

}  // namespace
}  // namespace tarvel
