// Arbitrary bytes as a tarvel-script script, and each of its words as a key
// name. A script that parses must hold its directives in time order with
// arguments in their ranges; one that does not must say on which line.
#include <string_view>

#include "fuzz_support.h"
#include "script/script_parser.h"

namespace {

using tarvel::Op;
using tarvel::fuzz::Expect;

// Both bounds are inclusive.
bool InRange(int32_t v, int32_t low, int32_t high) {
  return v >= low && v <= high;
}

// A pointer position must lie on a 640 by 480 screen, and a button is exactly one of 1, 2 or 4, so
// a combined 3 fails. Operations that reach the default are accepted with whatever arguments they
// hold.
bool ArgumentsInRange(const tarvel::Directive& d) {
  switch (d.op) {
    case Op::Mouse:
      return InRange(d.a, 0, 639) && InRange(d.b, 0, 479);
    case Op::Focus:
      return InRange(d.a, 0, 1);
    case Op::ButtonDown:
    case Op::ButtonUp:
      return d.a == 1 || d.a == 2 || d.a == 4;
    case Op::Wheel:
      return InRange(d.a, -1000, 1000);
    case Op::KeyDown:
    case Op::KeyUp:
      return InRange(d.a, 0, 127);
    case Op::End:
      return InRange(d.a, 0, 255);
    default:
      return true;
  }
}

void CheckScript(const tarvel::Script& script) {
  Expect(script.clockStart >= 0 && script.clockStart <= 1e11, "the clock start is out of range");
  // Starting from 0 also catches a first directive with a negative time. Equal times pass, so
  // directives may share a microsecond.
  int64_t last = 0;
  for (const tarvel::Directive& d : script.directives) {
    Expect(d.atMicros >= last, "directives out of time order");
    Expect(ArgumentsInRange(d), "a directive's argument is out of range");
    last = d.atMicros;
  }
}

// The part before the first ": " must be digits only, with at least one character after it: "12:
// x" passes, since its size 5 exceeds 2 + 2, while "12: " does not.
void CheckError(const std::string& error) {
  const size_t colon = error.find(": ");
  Expect(colon != std::string::npos && colon > 0 && error.size() > colon + 2,
         "an error without its line or message");
  for (size_t i = 0; i < colon; ++i)
    Expect(error[i] >= '0' && error[i] <= '9', "an error's line is not a number");
}

void CheckKeyNames(std::string_view source) {
  while (!source.empty()) {
    const size_t cut = source.find_first_of(" \t\r\n");
    const std::string_view word = source.substr(0, cut);
    // Removing the separator along with the word makes every pass shorten the source. Two
    // separators in a row give an empty word, which is looked up like the others.
    source.remove_prefix(cut == std::string_view::npos ? source.size() : cut + 1);
    Expect(InRange(tarvel::KeyScancode(word), -1, 127), "a key name gave no scancode nor -1");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  tarvel::Script script;
  std::string error;
  if (tarvel::ParseScript(source, script, error)) {
    CheckScript(script);
  } else {
    CheckError(error);
  }
  CheckKeyNames(source);
  return 0;
}
