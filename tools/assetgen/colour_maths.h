// Colour measures for judging the pictures as a viewer sees them: WCAG 2
// relative luminance and contrast ratio, CIE Lab (D65) and the CIEDE2000
// difference, and the Machado 2009 simulation of dichromatic vision.
#pragma once

#include <cstdint>

namespace tarvel {

// sRGB-encoded channels, 0 to 1 (a mean of pixels need not be a whole byte).
struct Rgb {
  double r = 0, g = 0, b = 0;
};
struct Lab {
  double l = 0, a = 0, b = 0;
};

enum class Dichromacy { Protanopia, Deuteranopia, Tritanopia };

Rgb FromArgb(uint32_t argb);
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);
double RelativeLuminance(const Rgb& c);
// (lighter + 0.05) / (darker + 0.05), 1 to 21.
double ContrastRatio(const Rgb& a, const Rgb& b);
Lab ToLab(const Rgb& c);
double Ciede2000(const Lab& x, const Lab& y);
double Ciede2000(const Rgb& x, const Rgb& y);
// Severity 1, applied to linear light and clipped to the sRGB gamut.
Rgb Simulate(Dichromacy kind, const Rgb& c);

}  // namespace tarvel
