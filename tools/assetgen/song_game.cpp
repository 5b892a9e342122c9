// The game loop: a 4-bar groove, A (8 bars), B (8 bars), A again with an
// arpeggio, and a 4-bar break that builds back into the groove. A pulse lead
// over a pad, an eighth-note saw bass and a rock beat; the tune rests for a
// third of the loop so a long game does not wear it out.
#include <string>
#include <vector>

#include "assetgen/songs.h"

namespace tarvel {

namespace {

using Bars = std::vector<std::string>;

std::string Join(const Bars& bars) {
  std::string all;
  for (const std::string& bar : bars)
    all += bar + " | ";
  return all;
}

Bars Concat(std::initializer_list<Bars> parts) {
  Bars all;
  for (const Bars& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Chords one per bar; the bass plays their roots and fifths.
const Bars kGroove = {"A3+C4+E4", "A3+C4+F4", "G3+C4+E4", "G3+B3+D4"};
const Bars kChordsA = {"A3+C4+E4", "A3+C4+F4", "G3+C4+E4", "G3+B3+D4",
                       "A3+C4+E4", "A3+C4+F4", "G3+C4+E4", "G#3+B3+E4"};
const Bars kChordsB = {"A3+D4+F4", "A3+C4+E4", "A3+C4+F4", "G3+C4+E4",
                       "A3+D4+F4", "A3+C4+E4", "A3+C4+F4", "G#3+B3+E4"};
const Bars kChordsBreak = {"A3+C4+F4", "G3+B3+D4", "A3+C4+E4", "G#3+B3+E4"};
const Bars kRootsGroove = {"A2+E3", "F2+C3", "C2+G2", "G2+D3"};
const Bars kRootsA = {"A2+E3", "F2+C3", "C2+G2", "G2+D3", "A2+E3", "F2+C3", "C2+G2", "E2+B2"};
const Bars kRootsB = {"D2+A2", "A2+E3", "F2+C3", "C2+G2", "D2+A2", "A2+E3", "F2+C3", "E2+B2"};
const Bars kRootsBreak = {"F2+C3", "G2+D3", "A2+E3", "E2+B2"};

const Bars kTuneA = {
    "A4 - - C5 - - E5 - - - D5 - C5 - . .",  "C5 - - A4 - - F5 - - - E5 - C5 - . .",
    "G4 - - C5 - - E5 - - - G5 - E5 - D5 -", "D5 - - - - - - - B4 - - - . . . .",
    "A4 - - C5 - - E5 - - - A5 - G5 - E5 -", "F5 - - E5 - - C5 - - - A4 - C5 - . .",
    "E5 - - D5 - - C5 - - - G4 - C5 - E5 -", "B4 - - - - - - - G#4 - - - B4 - - -",
};
const Bars kTuneB = {
    "F5 - - - - - - - A5 - - - F5 - - -",   "E5 - - - - - - - C5 - - - E5 - - -",
    "F5 - - - - - - - G5 - A5 - G5 - F5 -", "E5 - - - - - - - - - - - G5 - - -",
    "A5 - - - - - - - F5 - - - D5 - - -",   "C5 - - - E5 - - - A5 - - - G5 - - -",
    "F5 - - - E5 - - - D5 - - - C5 - - -",  "B4 - - - - - - - - - - - G#4 - - -",
};

const std::string kBass = "0 . 0 2 . 0 0 . 0 . 0 2 . 0 1 .";
const std::string kBreakBass = "0 - - - - - - - 0 - - - 1 - - -";
const std::string kArp = "0 1 2 1 3 2 1 2 0 1 2 1 3 2 4 2";
const std::string kKick = "x . . . . . x . x . . . . . . .";
const std::string kKickFill = "x . . . . . x . x . . x . . x .";
const std::string kSnare = ". . . . x . . . . . . . x . . .";
const std::string kSnareRoll = ". . . . o . . . . . o . o . o .";
const std::string kSnareBuild = "o . o . o . o . x . x . x x x x";
const std::string kHats = "x . o . x . o . x . o . x . o .";
const std::string kSoftHats = "o o o o o o o o o o o o o o o o";
const std::string kOpenHat = ". . . . . . . . . . . . . . x .";
const std::string kRest = ". . . . . . . . . . . . . . . .";

std::string Bars16(const std::string& bar, int count) {
  return Repeat(bar + " |", count);
}

// Kick and snare through the body of the loop, every fourth bar a fill.
std::string Kicks() {
  std::string body = Repeat(Bars16(kKick, 3) + Bars16(kKickFill, 1), 7);
  return body + "x . . . . . . . . . . . . . . . | " + Bars16(kRest, 3);
}
std::string Snares() {
  return Bars16(kSnare, 28) + Bars16(kRest, 2) + Bars16(kSnareRoll, 1) + Bars16(kSnareBuild, 1);
}

}  // namespace

Song GameSong() {
  Song song;
  song.bpm = 126;
  song.steps = 32 * 16;
  song.echoSteps = 3;
  song.echoFeedback = 0.3;
  const Bars chords = Concat({kGroove, kChordsA, kChordsB, kChordsA, kChordsBreak});
  const std::string bass = Figure(kRootsGroove, kBass) + Figure(kRootsA, kBass) +
                           Figure(kRootsB, kBass) + Figure(kRootsA, kBass) +
                           Figure(kRootsBreak, kBreakBass);
  const std::string lead =
      Bars16(kRest, 4) + Join(kTuneA) + Join(kTuneB) + Join(kTuneA) + Bars16(kRest, 4);
  const std::string arp =
      Bars16(kRest, 20) + Figure(kChordsA, kArp, 12) + Figure(kChordsBreak, kArp, 12);
  song.parts = {
      {Voice::Pad, Held(chords, 16), 0.4f, 0},
      {Voice::DriveBass, bass, 0.85f, 0},
      {Voice::Lead, lead, 1.0f, 0.05f, 0.3f},
      {Voice::Pluck, arp, 0.4f, -0.4f, 0.4f},
      {Voice::Kick, Kicks(), 0.75f, 0},
      {Voice::Snare, Snares(), 0.7f, 0.05f},
      {Voice::ClosedHat, Bars16(kHats, 28) + Bars16(kSoftHats, 4), 0.6f, 0.3f},
      {Voice::OpenHat, Repeat(Bars16(kRest, 1) + Bars16(kOpenHat, 1), 14) + Bars16(kRest, 4), 0.45f,
       0.3f},
  };
  return song;
}

}  // namespace tarvel
