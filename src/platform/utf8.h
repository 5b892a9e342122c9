// Text from outside the program (typed text, command lines) read as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tarvel {

// The code points of text's well-formed UTF-8 sequences, in order. A byte
// that begins none (a stray continuation byte, an overlong form, a surrogate,
// a code point past U+10FFFF, a sequence cut short) is left out on its own,
// so a good sequence right after it still reads.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace tarvel
