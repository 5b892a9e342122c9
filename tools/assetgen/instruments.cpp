/*
 * Synthesises single notes and mixes them into a stereo buffer. Play picks the function for a
 * voice; that function sets up its oscillators, filters and envelopes and gives Render a lambda
 * that yields one sample per call. Render calls it once per frame in time order, which the lambdas
 * rely on because each call advances their state. That state is local to one note, and samples are
 * added to the buffer, so notes can overlap.
 */
#include "assetgen/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvel {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Runs sample(t) for every frame that begins within the gate plus the tail
// (hence the truncation).
template <typename Sample>
void Render(const Note& note, double tail, Stereo& out, Sample sample) {
  size_t frames = static_cast<size_t>((note.gate + tail) * kSampleRate);
  // Frames past the end of the buffer are dropped. The inner min keeps the unsigned subtraction
  // from wrapping, so a note that starts beyond the end gets 0 frames.
  frames = std::min(frames, out.Frames() - std::min(note.start, out.Frames()));
  // Equal-power panning: pan -1 gives angle 0 and only the left side, 0 gives about 0.707 on both,
  // and 1 only the right.
  double angle = (note.pan + 1) * std::numbers::pi / 4;
  double left = note.velocity * std::cos(angle);
  double right = note.velocity * std::sin(angle);
  // The tail is cut where it is nearly silent; a 5 ms fade makes the cut inaudible.
  const size_t fade = std::min<size_t>(frames, 220);
  for (size_t i = 0; i < frames; ++i) {
    double value = sample(static_cast<double>(i) / kSampleRate);
    if (frames - i < fade) value *= static_cast<double>(frames - i) / static_cast<double>(fade);
    out.left[note.start + i] += static_cast<float>(left * value);
    out.right[note.start + i] += static_cast<float>(right * value);
  }
}

void Pad(const Note& n, Stereo& out) {
  Oscillator saws[3];
  const double detune[3] = {-0.08, 0, 0.07};  // semitones
  for (int k = 0; k < 3; ++k) {
    saws[k].SetHertz(n.hertz * std::pow(2.0, detune[k] / 12));
    // Starting a third of a cycle apart keeps the three saws from jumping together at the onset.
    saws[k].SetPhase(k / 3.0);
  }
  Svf filter(0.6);
  Envelope env({0.5, 0.5, 0.9, 0.8}, n.gate);
  size_t frame = 0;
  Render(n, 3.2, out, [&](double t) {
    // The cutoff moves slowly, so updating it every 64 frames is enough. Frame 0 is included, so
    // it is set before the filter first runs.
    if (frame++ % 64 == 0) filter.SetCutoff(900 + 500 * std::sin(kTwoPi * 0.15 * t) + 2 * n.hertz);
    double raw = (saws[0].Saw() + saws[1].Saw() + saws[2].Saw()) / 3;
    return 0.5 * filter.Low(static_cast<float>(raw)) * env.Next();
  });
}

void Bell(const Note& n, Stereo& out) {
  Oscillator modulator, tine;
  modulator.SetHertz(n.hertz);
  tine.SetHertz(n.hertz * 7);
  Envelope env({0.004, 0.9, 0.35, 0.35}, n.gate);
  Fall index(0.35), ping(0.04);
  double phase = 0;
  Render(n, 1.5, out, [&](double) {
    double mod = modulator.Sine() * (0.4 + 1.6 * index.Next());
    // Phase modulation: mod is in radians and phase in cycles, hence the division. Wrapping phase
    // below keeps it in 0 to 1.
    double body = SineOfCycles(phase + mod / kTwoPi);
    phase += n.hertz / kSampleRate;
    phase -= std::floor(phase);
    return 0.5 * (body + tine.Sine() * 0.12 * ping.Next()) * env.Next();
  });
}

void Pluck(const Note& n, Stereo& out) {
  Oscillator osc;
  osc.SetHertz(n.hertz);
  Svf filter(0.9);
  Fall brightness(0.08), level(0.18);
  // The envelope holds 0.2 s beyond the gate, so that a very short note still rings; `level`
  // shapes the decay.
  Envelope env({0.002, 0, 1, 0.05}, n.gate + 0.2);
  Render(n, 0.6, out, [&](double) {
    filter.SetCutoff(500 + 3500 * brightness.Next());
    double raw = osc.Pulse(0.3);
    return 0.35 * filter.Low(static_cast<float>(raw)) * level.Next() * env.Next();
  });
}

void RoundBass(const Note& n, Stereo& out) {
  Oscillator tri, sub;
  tri.SetHertz(n.hertz);
  sub.SetHertz(n.hertz);
  Envelope env({0.012, 0.4, 0.7, 0.12}, n.gate);
  Render(n, 0.8, out,
         [&](double) { return 0.6 * (0.6 * tri.Triangle() + 0.5 * sub.Sine()) * env.Next(); });
}

void DriveBass(const Note& n, Stereo& out) {
  Oscillator saw, sub;
  saw.SetHertz(n.hertz);
  sub.SetHertz(n.hertz / 2);
  Svf filter(1.4);
  Fall sweep(0.07);
  Envelope env({0.003, 0.2, 0.75, 0.05}, n.gate);
  Render(n, 0.35, out, [&](double) {
    filter.SetCutoff(250 + 1400 * sweep.Next());
    double raw = 0.7 * saw.Saw() + 0.5 * sub.Sine();
    return 0.55 * filter.Low(static_cast<float>(raw)) * env.Next();
  });
}

void Lead(const Note& n, Stereo& out) {
  Oscillator a, b, vibrato;
  vibrato.SetHertz(5.5);
  Svf filter(0.8);
  filter.SetCutoff(2800);
  Envelope env({0.01, 0.3, 0.7, 0.18}, n.gate);
  Render(n, 1.1, out, [&](double t) {
    // Vibrato waits 0.25 s, then deepens over 0.3 s: at t = 0.4 the depth is 0.5 * 0.12 = 0.06
    // semitones.
    double depth = std::clamp((t - 0.25) / 0.3, 0.0, 1.0) * 0.12;  // semitones
    double bend = 1 + depth * vibrato.Sine() * 0.0578;             // 2^(1/12) - 1 per semitone
    a.SetHertz(n.hertz * bend * 1.003);
    b.SetHertz(n.hertz * bend / 1.003);
    double raw = 0.5 * a.Pulse(0.5) + 0.5 * b.Pulse(0.25);
    return 0.3 * filter.Low(static_cast<float>(raw)) * env.Next();
  });
}

void Kick(const Note& n, Stereo& out) {
  double phase = 0;
  Fall sweep(0.035), level(0.22);
  Render(n, 0.45, out, [&](double t) {
    // The pitch changes from frame to frame, so the phase is summed in small steps; frequency
    // times t would give wrong pitches.
    phase += (48 + 110 * sweep.Next()) / kSampleRate;
    double click = t < 0.003 ? (1 - t / 0.003) * 0.3 : 0;
    return 0.95 * (SineOfCycles(phase) * level.Next() + click) * std::min(1.0, t / 0.0015);
  });
}

void Snare(const Note& n, Stereo& out) {
  // Seeding from the start frame makes a hit sound the same on each run, while hits at different
  // frames get different noise.
  Noise noise(static_cast<uint32_t>(n.start * 2654435761u + 7));
  Oscillator tone;
  tone.SetHertz(185);
  Svf filter(0.8);
  filter.SetCutoff(5000);
  Fall rattle(0.09), body(0.045);
  Render(n, 0.3, out, [&](double t) {
    double value = filter.High(noise.Next()) * rattle.Next() + 0.8 * tone.Sine() * body.Next();
    return 0.5 * value * std::min(1.0, t / 0.001);
  });
}

void Hat(const Note& n, double tau, Stereo& out) {
  Noise noise(static_cast<uint32_t>(n.start * 2246822519u + 3));
  Svf filter(0.9);
  filter.SetCutoff(9000);
  Fall level(tau);
  // The length scales with tau, so a slower decay gets a longer tail: 0.15 s for the closed hat,
  // 0.84 s for the open one.
  Render(n, tau * 6, out, [&](double t) {
    return 0.22 * filter.High(noise.Next()) * level.Next() * std::min(1.0, t / 0.0008);
  });
}

void Shaker(const Note& n, Stereo& out) {
  Noise noise(static_cast<uint32_t>(n.start * 3266489917u + 5));
  Svf filter(1.2);
  filter.SetCutoff(6500);
  Fall level(0.04);
  Render(n, 0.2, out, [&](double t) {
    return 0.18 * filter.Band(noise.Next()) * std::min(1.0, t / 0.012) * level.Next();
  });
}

}  // namespace

// There is no default case: a voice without a case here adds nothing to the buffer.
void Play(Voice voice, const Note& note, Stereo& out) {
  switch (voice) {
    case Voice::Pad:
      return Pad(note, out);
    case Voice::Bell:
      return Bell(note, out);
    case Voice::Pluck:
      return Pluck(note, out);
    case Voice::RoundBass:
      return RoundBass(note, out);
    case Voice::DriveBass:
      return DriveBass(note, out);
    case Voice::Lead:
      return Lead(note, out);
    case Voice::Kick:
      return Kick(note, out);
    case Voice::Snare:
      return Snare(note, out);
    case Voice::ClosedHat:
      return Hat(note, 0.025, out);
    case Voice::OpenHat:
      return Hat(note, 0.14, out);
    case Voice::Shaker:
      return Shaker(note, out);
  }
}

}  // namespace tarvel
