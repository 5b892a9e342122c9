#include "gfx/base_letters.h"

#include <array>

namespace tarvel {

namespace {

constexpr uint8_t kFirstLetter = 192;  // the capital A grave
// Codes 192 to 255 in order; "" for the multiplication and division signs.
constexpr std::array<const char*, 64> kBases = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
};

}  // namespace

std::string BaseLetters(uint8_t code) {
  if (code >= 32 && code <= 126) return std::string(1, static_cast<char>(code));
  if (code >= kFirstLetter) return kBases[code - kFirstLetter];
  return "";
}

}  // namespace tarvel
