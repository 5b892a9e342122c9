// The instrument voices the songs are played on.
#pragma once

#include <cstddef>

#include "assetgen/synth.h"

namespace tarvel {

enum class Voice {
  Pad,        // warm detuned saws behind a slow filter
  Bell,       // two-operator FM, an electric-piano tine
  Pluck,      // a short filtered pulse for arpeggios
  RoundBass,  // triangle and sine, soft
  DriveBass,  // saw with a snappy filter envelope
  Lead,       // two detuned pulses with delayed vibrato
  Kick,
  Snare,
  ClosedHat,
  OpenHat,
  Shaker,
};

struct Note {
  double hertz = 440;
  size_t start = 0;   // frame
  double gate = 0.1;  // seconds the key is held
  float velocity = 1;
  float pan = 0;
};

// Mixes the note into out, release tail included.
void Play(Voice voice, const Note& note, Stereo& out);

}  // namespace tarvel
