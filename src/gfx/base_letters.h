// What a name prompt enters for a typed Latin-1 code: the fonts have glyphs
// for printable ASCII only, so an accented letter is entered as the letters
// it is built on, and what the prompt shows is what the table shows.
#pragma once

#include <cstdint>
#include <string>

namespace tarvel {

// The code itself for 32 to 126; the base letters of an accented letter
// (e-acute as e, AE ligature as AE, sharp s as ss, thorn as th); empty for
// any other code, which is not entered.
std::string BaseLetters(uint8_t code);

}  // namespace tarvel
