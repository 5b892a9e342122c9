// The menu loop: A (8 bars), B (8 bars), A again with a turnaround back to
// the top. A bell carries the tune over a pad, a round bass, a plucked
// arpeggio and light percussion.
#include <string>
#include <vector>

#include "assetgen/songs.h"

namespace tarvel {

namespace {

using Bars = std::vector<std::string>;

// The bar lines are dropped again by Tokens, so a hold at the start of a bar continues the note
// from the bar before.
std::string Join(const Bars& bars) {
  std::string all;
  for (const std::string& bar : bars)
    all += bar + " | ";
  return all;
}

// One chord per bar, used both by the held pad and as the tones of the arpeggio.
const Bars kChordsA = {"F3+A3+C4", "E3+A3+C4",  "F3+Bb3+D4", "E3+G3+C4",
                       "F3+A3+D4", "F3+Bb3+D4", "G3+Bb3+D4", "E3+G3+C4"};
const Bars kChordsB = {"F3+Bb3+D4", "E3+G3+C4", "E3+A3+C4",  "F3+A3+D4",
                       "G3+Bb3+D4", "E3+A3+C4", "F3+Bb3+D4", "E3+G3+C4"};
// As kChordsA but for the last bar, where Bb3 replaces G3 to lead back to the opening F chord.
const Bars kChordsEnd = {"F3+A3+C4", "E3+A3+C4",  "F3+Bb3+D4", "E3+G3+C4",
                         "F3+A3+D4", "F3+Bb3+D4", "G3+Bb3+D4", "E3+Bb3+C4"};
// The root must be the lower note, since Figure numbers the tones from the lowest.
const Bars kRootsA = {"F2+C3", "A2+E3", "Bb1+F2", "C2+G2", "D2+A2", "Bb1+F2", "G1+D2", "C2+G2"};
const Bars kRootsB = {"Bb1+F2", "C2+G2", "A1+E2", "D2+A2", "G1+D2", "A1+E2", "Bb1+F2", "C2+G2"};

// One string per bar, each of 16 tokens; a missing one would make PlayPart refuse the whole part.
const Bars kTuneA = {
    "A4 - - - C5 - - - F5 - - - E5 - C5 -",    "E5 - - - - - - - D5 - C5 - A4 - - -",
    "D5 - - - - - F5 - D5 - - - C5 - Bb4 -",   "C5 - - - - - - - - - - - . . G4 -",
    "A4 - - - D5 - - - F5 - - - A5 - - -",     "G5 - - - F5 - - - D5 - - - Bb4 - - -",
    "Bb4 - - - D5 - - - C5 - Bb4 - A4 - G4 -", "G4 - - - - - - - - - - - . . . .",
};
const Bars kTuneB = {
    "F5 - - - - - D5 - F5 - - - G5 - - -",  "E5 - - - - - - - C5 - D5 - E5 - G5 -",
    "A5 - - - - - - - G5 - E5 - C5 - - -",  "D5 - - - - - - - . . F5 - E5 - D5 -",
    "D5 - - - Bb4 - - - D5 - - - G5 - - -", "E5 - - - C5 - - - E5 - - - A5 - - -",
    "F5 - - - - - - - D5 - - - Bb4 - - -",  "G4 - - - C5 - - - E5 - - - - - . .",
};
// The last bar turns back towards the first.
const std::string kTurnaround = "E5 - - - - - D5 - C5 - - - Bb4 - G4 -";

// With two tones to a bar, 0 is the root, 1 the fifth and 2 the root an octave up: F2, C3 and F3
// in the first bar.
const std::string kBass = "0 - - - - - - 0 1 - - - 2 - 1 -";
const std::string kArpEighths = "0 - 1 - 2 - 3 - 4 - 3 - 2 - 1 -";
// Over three-note chords 5 is the top tone an octave up. In the first bar of B, with the transpose
// of 12, that is D6.
const std::string kArpSixteenths = "0 1 2 3 4 3 2 1 2 3 4 5 4 3 2 1";
const std::string kKick = "x . . . . . . . x . . . . . . .";
const std::string kShaker = "o . x . o . x . o . x . o . x .";
// Half-strength hits on the second and fourth beats.
const std::string kSoftSnare = ". . . . o . . . . . . . o . . .";
const std::string kOpenHat = ". . . . . . . . . . . . . . x .";
const std::string kRest = ". . . . . . . . . . . . . . . .";

}  // namespace

Song MenuSong() {
  Song song;
  song.bpm = 84;
  // 24 bars of 16 steps, 384 in all; each part below has to add up to this.
  song.steps = 24 * 16;
  song.echoSteps = 3;
  song.echoFeedback = 0.4;
  // A copy, so that the first A keeps its own last bar.
  Bars tuneEnd = kTuneA;
  tuneEnd.back() = kTurnaround;
  // Fields follow Part's order: voice, steps, gain, pan, echo. Parts that leave out the echo play
  // straight into the dry mix. The bass reuses kRootsA for the last section, as its roots do not
  // change there.
  song.parts = {
      {Voice::Pad, Held(kChordsA, 16) + Held(kChordsB, 16) + Held(kChordsEnd, 16), 0.5f, 0},
      {Voice::Bell, Join(kTuneA) + Join(kTuneB) + Join(tuneEnd), 0.8f, 0.1f, 0.35f},
      {Voice::RoundBass, Figure(kRootsA, kBass) + Figure(kRootsB, kBass) + Figure(kRootsA, kBass),
       0.9f, 0},
      {Voice::Pluck,
       Figure(kChordsA, kArpEighths, 12) + Figure(kChordsB, kArpSixteenths, 12) +
           Figure(kChordsEnd, kArpEighths, 12),
       0.45f, -0.35f, 0.5f},
      {Voice::Kick, Repeat(kKick, 24), 0.45f, 0},
      {Voice::Shaker, Repeat(kShaker, 24), 1.2f, 0.3f},
      {Voice::Snare, Repeat(kRest, 8) + Repeat(kSoftSnare, 8) + Repeat(kRest, 8), 0.5f, -0.1f},
      {Voice::OpenHat, Repeat(kRest, 16) + Repeat(kOpenHat, 8), 0.5f, 0.25f},
  };
  return song;
}

}  // namespace tarvel
