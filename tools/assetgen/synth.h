// The building blocks of the generated sounds: a stereo buffer, band-limited
// oscillators, envelopes, filters and seeded noise. Everything is
// deterministic, so the generated files are the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvel {

constexpr double kSampleRate = 44100;

struct Stereo {
  explicit Stereo(size_t frames = 0) : left(frames), right(frames) {}
  size_t Frames() const { return left.size(); }
  // Adds a mono sample at frame i, placed by pan (-1 left .. 1 right) with constant power.
  void Add(size_t i, float sample, float pan);
  std::vector<float> left;
  std::vector<float> right;
};

double MidiToHertz(double note);
// sin(2 pi cycles) from a table, close to 1e-6; far quicker than std::sin.
float SineOfCycles(double cycles);

// xorshift noise in [-1, 1]; the seed fixes the sequence.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();

 private:
  uint32_t state_;
};

// A phase accumulator in cycles, with the polyBLEP wave shapes on top.
class Oscillator {
 public:
  void SetHertz(double hertz) { step_ = hertz / kSampleRate; }
  void SetPhase(double phase) { phase_ = phase; }
  float Sine();
  float Saw();
  float Pulse(double width);
  float Triangle();

 private:
  void Advance();
  double phase_ = 0;
  double step_ = 0;
};

// Attack, decay to a sustain level while the gate is held, then release, in seconds.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1;
  double release = 0.1;
};

// An Adsr run sample by sample for a note held gate seconds; stepping
// instead of calling exp keeps the generator fast.
class Envelope {
 public:
  Envelope(const Adsr& shape, double gate);
  double Next();

 private:
  Adsr shape_;
  size_t gateFrames_;
  size_t at_ = 0;
  double level_ = 0;
  double decayStep_;
  double releaseStep_;
};

// Exponential decay from 1 with time constant tau seconds, sample by sample.
class Fall {
 public:
  explicit Fall(double tau);
  double Next();

 private:
  double level_ = 1;
  double step_;
};

// The same decay at time t, for one-off use.
double Decay(double t, double tau);

// Chamberlin state-variable filter; cutoff may change every sample.
class Svf {
 public:
  explicit Svf(double resonance = 0.7) : damping_(1 / resonance) {}
  void SetCutoff(double hertz);
  float Low(float in);
  float High(float in);
  float Band(float in);

 private:
  void Run(float in);
  double damping_;
  double f_ = 0.1;
  double low_ = 0;
  double band_ = 0;
  double high_ = 0;
};

}  // namespace tarvel
