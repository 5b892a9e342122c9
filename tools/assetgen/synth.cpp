/*
 * Supplies the sample-by-sample pieces from which sounds are made. Oscillators, envelopes, falls,
 * filters and noise each carry their state from one call to the next, so a caller asks each for
 * one value per frame, in order. Stereo::Add then places the resulting sample in the buffer.
 */
#include "assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvel {

void Stereo::Add(size_t i, float sample, float pan) {
  // Sounds may run past the buffer's end; the excess is dropped.
  if (i >= left.size()) return;
  // Maps pan to a quarter circle, where the squares of cosine and sine add up to 1. The centre
  // gives each side about 0.707.
  double angle = (pan + 1) * std::numbers::pi / 4;
  left[i] += static_cast<float>(sample * std::cos(angle));
  right[i] += static_cast<float>(sample * std::sin(angle));
}

double MidiToHertz(double note) {
  return 440 * std::pow(2.0, (note - 69) / 12);
}

float SineOfCycles(double cycles) {
  constexpr int kSize = 4096;
  static const std::vector<float> kTable = [] {
    // One entry more than the cycle needs, so that the last slot has a neighbour to interpolate
    // towards.
    std::vector<float> table(kSize + 1);
    for (int i = 0; i <= kSize; ++i) {
      table[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSize));
    }
    return table;
  }();
  double at = (cycles - std::floor(cycles)) * kSize;
  int i = static_cast<int>(at);  // truncated: the entry below, frac reaches to the next
  float frac = static_cast<float>(at - i);
  return kTable[i] + frac * (kTable[i + 1] - kTable[i]);
}

float Noise::Next() {
  // A nonzero state never becomes zero under these shifts, which is why the constructor replaces a
  // zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483647.5 - 1);
}

namespace {

// The correction that takes the step out of a naive wave at a discontinuity.
double PolyBlep(double t, double dt) {
  // Just after the jump the correction climbs from -1 to 0, and just before it from 0 to 1, each
  // over one sample's step.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

void Oscillator::Advance() {
  // Runs after the value is taken, so the first sample has the phase that was set.
  phase_ += step_;
  phase_ -= std::floor(phase_);
}

float Oscillator::Sine() {
  float value = SineOfCycles(phase_);
  Advance();
  return value;
}

float Oscillator::Saw() {
  double value = 2 * phase_ - 1 - PolyBlep(phase_, step_);
  Advance();
  return static_cast<float>(value);
}

float Oscillator::Pulse(double width) {
  double value = phase_ < width ? 1 : -1;
  value += PolyBlep(phase_, step_);
  double shifted = phase_ - width;
  // The wave falls at width, so the same correction is taken off there, with the phase shifted to
  // put that edge at zero.
  value -= PolyBlep(shifted - std::floor(shifted), step_);
  // A width of 0.25 averages -0.5, which this line takes out.
  value -= 2 * width - 1;  // centred on zero whatever the width
  Advance();
  return static_cast<float>(value);
}

float Oscillator::Triangle() {
  // There is no jump to correct, just corners.
  double value = phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_;
  Advance();
  return static_cast<float>(value);
}

namespace {

double StepFor(double tau) {
  // The factor per sample that leaves 1/e after tau seconds; the lower limit avoids dividing by
  // zero.
  return std::exp(-1 / (std::max(tau, 1e-6) * kSampleRate));
}

}  // namespace

Envelope::Envelope(const Adsr& shape, double gate)
    : shape_(shape),
      gateFrames_(static_cast<size_t>(gate * kSampleRate)),  // truncated: frames begun in the gate
      decayStep_(StepFor(shape.decay)),
      releaseStep_(StepFor(shape.release)) {}

double Envelope::Next() {
  double attackFrames = shape_.attack * kSampleRate;
  // Tested before the attack, so a short note releases from whatever level it has reached.
  if (at_ >= gateFrames_) {
    level_ *= releaseStep_;
  } else if (static_cast<double>(at_) < attackFrames) {
    level_ = static_cast<double>(at_) / attackFrames;
  } else {
    level_ = shape_.sustain + (level_ - shape_.sustain) * decayStep_;
  }
  ++at_;
  return level_;
}

Fall::Fall(double tau) : step_(StepFor(tau)) {}

double Fall::Next() {
  double level = level_;
  level_ *= step_;
  return level;
}

double Decay(double t, double tau) {
  return std::exp(-t / tau);
}

void Svf::SetCutoff(double hertz) {
  // The limit of 7350 Hz keeps f_ at 1 or below, as this filter turns unstable at high cutoffs.
  f_ = 2 * std::sin(std::numbers::pi * std::min(hertz, kSampleRate / 6) / kSampleRate);
}

void Svf::Run(float in) {
  // The order matters: low takes the old band, high the new low, and band the new high.
  low_ += f_ * band_;
  high_ = in - low_ - damping_ * band_;
  band_ += f_ * high_;
}

// Each call moves the filter on one sample, so use one output per input sample.
float Svf::Low(float in) {
  Run(in);
  return static_cast<float>(low_);
}

float Svf::High(float in) {
  Run(in);
  return static_cast<float>(high_);
}

float Svf::Band(float in) {
  Run(in);
  return static_cast<float>(band_);
}

}  // namespace tarvel
