// A small tracker: each part of a song is a line of steps (sixteenths by
// default), one whitespace-separated token per step:
//   .        silence (ends a held note)
//   -        the note before goes on
//   x  o     a hit at full or half strength (drums; pitch is the voice's own)
//   C4 F#3   a note; chords join notes with +, as in F3+A3+C4
//   |        a bar line, for the reader only
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/instruments.h"
#include "assetgen/synth.h"

namespace tarvel {

struct Part {
  Voice voice;
  std::string steps;
  float gain = 1;
  float pan = 0;
  float echo = 0;  // send to the song's echo
};

struct Song {
  double bpm = 120;
  int stepsPerBeat = 4;
  int steps = 0;  // the loop's length; every part has exactly this many steps
  double echoSteps = 3;
  double echoFeedback = 0.35;
  std::vector<Part> parts;
};

// The loop, exactly steps long, with everything that rings past its end
// folded onto its start, so that it repeats without a seam.
bool RenderLoop(const Song& song, Stereo& out, std::string& why);

// Helpers for writing parts.
std::string Repeat(const std::string& steps, int times);
// Each chord (notes joined by +) held for the given number of steps.
std::string Held(const std::vector<std::string>& chords, int steps);
// The figure once per chord; its digits pick chord tones from the lowest
// (0) up, wrapping an octave higher past the top; transpose is in semitones.
std::string Figure(const std::vector<std::string>& chords, const std::string& figure,
                   int transpose = 0);

// Scales to the given peak (of full scale) and rounds to interleaved 16-bit stereo.
std::vector<int16_t> ToPcm(const Stereo& sound, double peak);

}  // namespace tarvel
