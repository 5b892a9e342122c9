// The colour measures the legibility figures rest on, held to published values.
#include <gtest/gtest.h>

#include "assetgen/colour_maths.h"

namespace tarvel {
namespace {

struct DifferencePair {
  Lab x, y;
  double expected;
};

// Pairs of the CIEDE2000 test data of Sharma, Wu and Dalal (2005): the hue
// wrap-round, the mean-hue branches, near-grey pairs and large differences.
TEST(ColourMaths, Ciede2000MatchesThePublishedTestPairs) {
  const DifferencePair pairs[] = {
      {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
      {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
      {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
      {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
      {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
      {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
      {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
      {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
      {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
      {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
      {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
  };
  for (const DifferencePair& p : pairs) {
    SCOPED_TRACE(p.expected);
    EXPECT_NEAR(Ciede2000(p.x, p.y), p.expected, 5e-5);
    EXPECT_NEAR(Ciede2000(p.y, p.x), p.expected, 5e-5);
  }
}

TEST(ColourMaths, LuminanceContrastAndLabMatchTheirDefinitions) {
  EXPECT_NEAR(SrgbToLinear(128.0 / 255), 0.2158605, 1e-6);
  EXPECT_NEAR(SrgbToLinear(10.0 / 255), 10.0 / 255 / 12.92, 1e-12);  // the linear toe
  EXPECT_NEAR(LinearToSrgb(SrgbToLinear(0.3)), 0.3, 1e-12);
  EXPECT_NEAR(RelativeLuminance(FromArgb(0xFFFF0000)), 0.2126, 1e-9);
  EXPECT_NEAR(ContrastRatio(FromArgb(0xFFFFFFFF), FromArgb(0xFF000000)), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(FromArgb(0xFF000000), FromArgb(0xFFFFFFFF)), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(FromArgb(0xFF777777), FromArgb(0xFFFFFFFF)), 4.48, 0.005);

  const std::pair<uint32_t, Lab> colours[] = {{0xFFFF0000, {53.2408, 80.0925, 67.2032}},
                                              {0xFF00FF00, {87.7347, -86.1827, 83.1793}},
                                              {0xFF0000FF, {32.2970, 79.1875, -107.8602}},
                                              {0xFFFFFFFF, {100, 0, 0}}};
  for (const auto& [argb, lab] : colours) {
    SCOPED_TRACE(argb);
    const Lab got = ToLab(FromArgb(argb));
    EXPECT_NEAR(got.l, lab.l, 2e-3);
    EXPECT_NEAR(got.a, lab.a, 2e-3);
    EXPECT_NEAR(got.b, lab.b, 2e-3);
  }
}

// Greys look the same to every eye; red and green, far apart to most, fall
// together for the red- and green-blind but not for the blue-blind.
TEST(ColourMaths, DichromacyKeepsGreysAndMergesTheConfusedPairs) {
  const Rgb red = FromArgb(0xFFA05050), green = FromArgb(0xFF508050);
  const Rgb grey = FromArgb(0xFF808080);
  ASSERT_GT(Ciede2000(red, green), 40);
  for (Dichromacy kind :
       {Dichromacy::Protanopia, Dichromacy::Deuteranopia, Dichromacy::Tritanopia}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_LT(Ciede2000(Simulate(kind, grey), grey), 0.5);
    const double apart = Ciede2000(Simulate(kind, red), Simulate(kind, green));
    if (kind == Dichromacy::Tritanopia) {
      EXPECT_GT(apart, 40);
    } else {
      EXPECT_LT(apart, 15);
    }
  }
}

}  // namespace
}  // namespace tarvel
