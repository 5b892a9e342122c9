/*
 * Converts packed colours to channels from 0 to 1 and measures them: luminance, contrast, Lab
 * difference, and the look under a colour deficiency. The measures share one path, in which
 * encoded channels are first made linear, because the weights and matrices hold for light and not
 * for encoded values. Lab goes on from there through XYZ, while the simulation encodes its result
 * again so that it can be fed back into the other measures. The functions are pure and keep no
 * state.
 */
#include "assetgen/colour_maths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tarvel {

namespace {

constexpr double kPi = std::numbers::pi;

double Degrees(double radians) {
  return radians * 180 / kPi;
}
double Radians(double degrees) {
  return degrees * kPi / 180;
}

double LabCurve(double t) {
  constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;
  // The branches meet at the threshold: 216/24389 has the cube root 6/29, and kKappa times it is
  // 8, giving (8 + 16) / 116 = 6/29. The straight part avoids the cube root's endless slope near
  // black.
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

// Hue angle in degrees, 0 to 360; 0 for a grey.
double HueAngle(double b, double a) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

}  // namespace

Rgb FromArgb(uint32_t argb) {
  // The alpha byte is dropped, so a translucent pixel must be composited before it is measured.
  return {static_cast<double>((argb >> 16) & 0xFF) / 255,
          static_cast<double>((argb >> 8) & 0xFF) / 255, static_cast<double>(argb & 0xFF) / 255};
}

double SrgbToLinear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear) {
  return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double RelativeLuminance(const Rgb& c) {
  return 0.2126 * SrgbToLinear(c.r) + 0.7152 * SrgbToLinear(c.g) + 0.0722 * SrgbToLinear(c.b);
}

double ContrastRatio(const Rgb& a, const Rgb& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // Taking the larger luminance on top makes the order of the arguments irrelevant. The 0.05 keeps
  // the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Lab ToLab(const Rgb& c) {
  const double r = SrgbToLinear(c.r), g = SrgbToLinear(c.g), b = SrgbToLinear(c.b);
  // X and Z are divided by the D65 white point, and Y of white is already 1, so white comes out as
  // l = 100 with a and b close to 0.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// As Sharma, Wu and Dalal (2005) set it out, with kL = kC = kH = 1.
double Ciede2000(const Lab& x, const Lab& y) {
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double meanC7 = std::pow((c1 + c2) / 2, 7);
  // Stretches the a axis for weak colours: g is 0.5 at zero chroma, about 0.146 at a mean chroma
  // of 25, and nears 0 for vivid colours. The chromas and hues below must use the stretched a1 and
  // a2.
  const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
  const double hp1 = HueAngle(x.b, a1), hp2 = HueAngle(y.b, a2);

  const double dL = y.l - x.l, dC = cp2 - cp1;
  double dh = 0;
  // A grey has no hue, so its difference stays 0. Otherwise the shorter way round the circle is
  // taken: from 350 to 10 gives -340, which becomes 20.
  if (cp1 * cp2 != 0) {
    dh = hp2 - hp1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

  const double meanL = (x.l + y.l) / 2, meanCp = (cp1 + cp2) / 2;
  double meanH = hp1 + hp2;
  // With a grey in the pair the sum is left unhalved: the grey's angle is 0, so the sum is the
  // other colour's hue.
  if (cp1 * cp2 != 0) {
    if (std::fabs(hp1 - hp2) <= 180) {
      meanH /= 2;
    } else {
      // The plain mean would lie on the far side of the circle. Hues 300 and 20 sum to 320 and
      // give 340; 350 and 30 sum to 380 and give 10.
      meanH = meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                   0.32 * std::cos(Radians(3 * meanH + 6)) -
                   0.20 * std::cos(Radians(4 * meanH - 63));
  // A bell around hue 275, the blues: 30 degrees at its centre, about 0.55 by hue 325. Elsewhere
  // the cross term rt all but vanishes.
  const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
  const double meanCp7 = std::pow(meanCp, 7);
  const double rc = 2 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7)));
  const double l50 = (meanL - 50) * (meanL - 50);
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * meanCp, sh = 1 + 0.015 * meanCp * t;
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  const double tl = dL / sl, tc = dC / sc, th = dH / sh;
  // rt stays between -1.74 and 0, since 2 * dTheta is at most 60 degrees and rc is below 2, so the
  // sum under the root cannot turn negative.
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double Ciede2000(const Rgb& x, const Rgb& y) {
  return Ciede2000(ToLab(x), ToLab(y));
}

Rgb Simulate(Dichromacy kind, const Rgb& c) {
  const Matrix& m = kind == Dichromacy::Protanopia     ? kProtanopia
                    : kind == Dichromacy::Deuteranopia ? kDeuteranopia
                                                       : kTritanopia;
  const std::array<double, 3> in = {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)};
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) {
    const double v = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    // The matrices have negative entries and can leave the range: pure red under protanopia gives
    // a blue of -0.0039, held at 0 here.
    out[i] = LinearToSrgb(std::clamp(v, 0.0, 1.0));
  }
  return {out[0], out[1], out[2]};
}

}  // namespace tarvel
