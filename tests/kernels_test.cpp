#include "gfx/kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace tarvel {
namespace {

constexpr int kLongestRow = 640;
// Room before the span for the misaligned starts and after it for pixels the
// kernels must not touch.
constexpr int kMargin = 16;

struct alignas(64) Row {
  std::array<uint32_t, kMargin + kLongestRow + kMargin> px;
};

// Takes ten random bits: corner bytes are where a lane overflows or a
// rounding slips, so half of the bytes are 0x00 or 0xFF.
uint32_t RandomByte(uint64_t& bits) {
  uint32_t pick = bits & 3, byte = (bits >> 2) & 0xFF;
  bits >>= 10;
  return pick == 0 ? 0x00 : pick == 1 ? 0xFF : byte;
}

// About a third mask pixels with any alpha byte, some pixels one bit away from
// the mask colour, the rest random.
uint32_t RandomPixel(std::mt19937_64& gen) {
  uint64_t bits = gen();
  uint32_t alpha = RandomByte(bits) << 24;
  auto kind = static_cast<uint32_t>(bits % 6);
  uint32_t flip = 1u << (bits >> 3) % 24;
  bits >>= 16;
  switch (kind) {
    case 0:
    case 1:
      return alpha | 0xFF00FF;
    case 2:
      return alpha | (0xFF00FF ^ flip);
    default:
      return alpha | RandomByte(bits) << 16 | RandomByte(bits) << 8 | RandomByte(bits);
  }
}

// Randomises a span of count pixels and the margins around it.
void FillRandom(Row& row, int count, std::mt19937_64& gen) {
  for (int i = 0; i < kMargin + count + kMargin; ++i)
    row.px[i] = RandomPixel(gen);
}

// Every count up to a few whole vectors past the widest set, and a full screen row.
std::vector<int> Counts() {
  std::vector<int> counts;
  for (int n = 0; n <= 70; ++n)
    counts.push_back(n);
  counts.push_back(kLongestRow);
  return counts;
}

// Starts of destination and source, in pixels before a 64-byte boundary.
constexpr std::pair<int, int> kStarts[] = {{0, 0}, {1, 0}, {0, 3}, {5, 7}, {7, 2}, {4, 4}};

using Op = std::function<void(const Kernels&, uint32_t* dst, const uint32_t* src, int count)>;

// Runs op with the plain set and the set under test on the same random rows,
// at every count and start, and compares the whole destination row, margins
// included. Stops at the first difference.
testing::AssertionResult SameAsPlain(const Kernels& tested, const Op& op, std::mt19937_64& gen) {
  Row src, expected, actual;
  for (int count : Counts()) {
    for (auto [dstStart, srcStart] : kStarts) {
      FillRandom(src, count, gen);
      FillRandom(expected, count, gen);
      actual = expected;
      const uint32_t* from = src.px.data() + kMargin - srcStart;
      op(PlainKernels, expected.px.data() + kMargin - dstStart, from, count);
      op(tested, actual.px.data() + kMargin - dstStart, from, count);
      for (int i = 0; i < kMargin + count + kMargin; ++i) {
        if (actual.px[i] == expected.px[i]) continue;
        std::ostringstream at;
        at << "count " << count << ", starts " << dstStart << "/" << srcStart << ", pixel "
           << i - kMargin + dstStart << ": got " << std::hex << actual.px[i] << ", plain gives "
           << expected.px[i];
        return testing::AssertionFailure() << at.str();
      }
    }
  }
  return testing::AssertionSuccess();
}

class KernelsTest : public testing::TestWithParam<KernelSet> {
 protected:
  void SetUp() override {
    if (!ProcessorRuns(GetParam())) GTEST_SKIP() << "this processor lacks the instructions";
  }
  static const Kernels& Tested() { return KernelsFor(GetParam()); }
  std::mt19937_64 gen_{20240611};
};

TEST_P(KernelsTest, MaskedMatchesPlain) {
  Op masked = [](const Kernels& k, uint32_t* dst, const uint32_t* src, int count) {
    k.masked(dst, src, count);
  };
  EXPECT_TRUE(SameAsPlain(Tested(), masked, gen_));
}

TEST_P(KernelsTest, BlendMatchesPlainAtEveryAlpha) {
  for (int alpha = 0; alpha <= 255; ++alpha) {
    Op blend = [alpha](const Kernels& k, uint32_t* dst, const uint32_t* src, int count) {
      k.blend(dst, src, count, alpha);
    };
    ASSERT_TRUE(SameAsPlain(Tested(), blend, gen_)) << "alpha " << alpha;
  }
}

TEST_P(KernelsTest, FillMatchesPlainAtEveryTranslucentAlpha) {
  for (uint32_t alpha = 0; alpha <= 254; ++alpha) {
    uint32_t colour = alpha << 24 | (RandomPixel(gen_) & 0xFFFFFF);
    Op fill = [colour](const Kernels& k, uint32_t* dst, const uint32_t*, int count) {
      k.fill(dst, count, colour);
    };
    ASSERT_TRUE(SameAsPlain(Tested(), fill, gen_)) << "colour " << std::hex << colour;
  }
}

INSTANTIATE_TEST_SUITE_P(VectorSets, KernelsTest, testing::Values(KernelSet::Sse2, KernelSet::Avx2),
                         [](const testing::TestParamInfo<KernelSet>& tested) {
                           return tested.param == KernelSet::Sse2 ? "Sse2" : "Avx2";
                         });

TEST(ActiveKernelsTest, TheScreenLayerUsesTheWidestSetTheProcessorRuns) {
  KernelSet widest = ProcessorRuns(KernelSet::Avx2) ? KernelSet::Avx2 : KernelSet::Sse2;
  EXPECT_EQ(&ActiveKernels(), &KernelsFor(widest));
}

}  // namespace
}  // namespace tarvel
