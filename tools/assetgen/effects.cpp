/*
 * Synthesizes two short sound effects sample by sample: a chirping blip and a noisy explosion.
 * Both set the length first, add up their layers frame by frame under decaying levels, and finish
 * with FadeOut, which must come last because it scales what is already there.
 */
#include "assetgen/effects.h"

#include <algorithm>
#include <cmath>

namespace tarvel {

namespace {

// Truncated: the frames that begin within the time.
size_t Frames(double seconds) {
  return static_cast<size_t>(seconds * kSampleRate);
}

// Fades the last milliseconds to zero so the sound never ends on a step.
void FadeOut(Stereo& sound, double seconds) {
  // A fade longer than the sound is cut to its length; a fade of no frames skips the loop and its
  // division.
  size_t fade = std::min(Frames(seconds), sound.Frames());
  for (size_t k = 0; k < fade; ++k) {
    size_t i = sound.Frames() - 1 - k;
    // k counts back from the end, so the last frame gets gain 0 and the gain rises towards 1
    // further in.
    float gain = static_cast<float>(k) / static_cast<float>(fade);
    sound.left[i] *= gain;
    sound.right[i] *= gain;
  }
}

}  // namespace

Stereo LandingBlip() {
  Stereo sound(Frames(0.11));
  double phase = 0;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double hertz = 880 + 520 * (1 - Decay(t, 0.012));  // a quick upward chirp
    // The phase is summed in cycles instead of taken as hertz * t, which would jump about while
    // the pitch is changing.
    phase += hertz / kSampleRate;
    double tone = SineOfCycles(phase) + 0.3 * SineOfCycles(2 * phase);
    // The level climbs from 0 over the first 2 ms, so the sound does not start with a click.
    double level = std::min(1.0, t / 0.002) * Decay(t, 0.035);
    sound.Add(i, static_cast<float>(tone * level), 0);
  }
  FadeOut(sound, 0.01);
  return sound;
}

Stereo Explosion() {
  Stereo sound(Frames(1.05));
  Noise left(0x7a5e11), right(0x0b0b5);
  Svf burstL(0.7), burstR(0.7), rumble(0.9);
  double phase = 0;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double cutoff = 300 + 5000 * Decay(t, 0.09);  // the crack closes into a rumble
    burstL.SetCutoff(cutoff);
    burstR.SetCutoff(cutoff);
    rumble.SetCutoff(90);
    double attack = std::min(1.0, t / 0.002);
    phase += (38 + 90 * Decay(t, 0.06)) / kSampleRate;
    double thump = SineOfCycles(phase) * Decay(t, 0.18);
    // One noise value feeds the rumble and 60 percent of both bursts, which ties the channels
    // together; the other 40 percent differs and gives width. The left source is drawn from twice
    // a frame, so reordering these calls changes the sound.
    float shared = left.Next();
    double low = rumble.Low(shared) * 3 * Decay(t, 0.35);
    double l = burstL.Low(shared * 0.6f + left.Next() * 0.4f) * Decay(t, 0.22);
    double r = burstR.Low(shared * 0.6f + right.Next() * 0.4f) * Decay(t, 0.22);
    // The thump and the rumble are equal on both sides and so sit in the middle.
    sound.left[i] = static_cast<float>(attack * (thump + l + low));
    sound.right[i] = static_cast<float>(attack * (thump + r + low));
  }
  FadeOut(sound, 0.15);
  return sound;
}

}  // namespace tarvel
