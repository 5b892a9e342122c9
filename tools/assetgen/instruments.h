// The instrument voices the songs are played on.
#pragma once

#include <cstddef>

#include "assetgen/synth.h"

namespace tarvel {

enum class Voice {
  kPad,        // warm detuned saws behind a slow filter
  kBell,       // two-operator FM, an electric-piano tine
  kPluck,      // a short filtered pulse for arpeggios
  kRoundBass,  // triangle and sine, soft
  kDriveBass,  // saw with a snappy filter envelope
  kLead,       // two detuned pulses with delayed vibrato
  kKick,
  kSnare,
  kClosedHat,
  kOpenHat,
  kShaker,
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
