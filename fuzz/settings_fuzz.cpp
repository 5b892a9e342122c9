// Arbitrary bytes as data/options.ini: loaded, saved and loaded again. The
// saved line must read back as what it says: the four switches exactly, and
// the fall speed as the number of its 16-significant-digit text, bit for bit.
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "store/settings.h"

namespace {

using tarvel::fuzz::Expect;

// The fall speed the saved text stands for, read by the C library.
double SavedFallSpeed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.16g", value);
  const double read = std::strtod(text, nullptr);
  // A text with neither a point nor an exponent is a whole number in the
  // file, and whole numbers have no negative zero.
  return read == 0 && std::strpbrk(text, ".e") == nullptr ? 0.0 : read;
}

// Bit for bit, so that a negative zero or a NaN's payload that changed on
// the way through the file counts as a change.
bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tarvel::fuzz::MakeScratchDir(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarvel::fuzz::WriteFileBytes(tarvel::fuzz::ScratchPath("data/options.ini"), data, size);
  const tarvel::fuzz::InScratchDir here;
  const tarvel::GameSettings first = tarvel::LoadSettings();
  Expect(!std::isnan(first.FallSpeed), "the fall speed loaded as NaN");
  tarvel::SaveSettings(first);
  const tarvel::GameSettings second = tarvel::LoadSettings();
  Expect(second.Background == first.Background && second.Music == first.Music &&
             second.Alpha == first.Alpha && second.Reverse == first.Reverse,
         "a saved switch read back different");
  // "inf" is what the save writes for an infinite speed (a huge exponent in the file).
  Expect(!std::isinf(first.FallSpeed) || second.FallSpeed == first.FallSpeed,
         "an infinite fall speed read back as a different value");
  Expect(SameBits(second.FallSpeed, SavedFallSpeed(first.FallSpeed)),
         "the saved fall speed read back different from its text");
  return 0;
}
