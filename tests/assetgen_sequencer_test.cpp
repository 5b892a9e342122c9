// The asset generator's small tracker: its pattern helpers and what it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assetgen/sequencer.h"

namespace tarvel {
namespace {

struct FigureCase {
  std::vector<std::string> chords;
  std::string figure;
  int transpose;
  std::string steps;
};

// A number past the last tone wraps to the lowest one an octave up: with three tones, 5 is one
// wrap plus tone 2, so E4 becomes E5. The figure is played once for each chord, flats come back as
// sharps, and transpose counts semitones.
TEST(Sequencer, FiguresPickChordTonesAndWrapUpAnOctave) {
  const FigureCase cases[] = {
      {{"A3+C4+E4"}, "0 1 2 3 . -", 0, "A3 C4 E4 A4 . - "},
      {{"E4+C4+A3"}, "0 5", 0, "A3 E5 "},  // tones are taken from the lowest up
      {{"F2+C3", "Bb1+F2"}, "0 1 2", 0, "F2 C3 F3 A#1 F2 A#2 "},
      {{"G#3+B3+E4"}, "0 2", 12, "G#4 E5 "},
      {{"C4"}, "0 1", -13, "B2 B3 "},
  };
  for (const FigureCase& c : cases) {
    EXPECT_EQ(Figure(c.chords, c.figure, c.transpose), c.steps) << c.figure;
  }
}

// Both helpers end their result with a space, so pieces can be joined end to end.
TEST(Sequencer, HeldChordsLastTheirSteps) {
  EXPECT_EQ(Held({"C4+E4", "D4"}, 3), "C4+E4 - - D4 - - ");
  EXPECT_EQ(Repeat("x .", 2), "x . x . ");
}

// The loudest frequency of the left channel by zero crossings, over frames [from, to).
double Hertz(const Stereo& s, size_t from, size_t to) {
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    // A wave crosses zero twice a cycle, hence the halving below. Zero itself counts as positive.
    if ((s.left[i - 1] < 0) != (s.left[i] < 0)) ++crossings;
  }
  return crossings / 2.0 / (static_cast<double>(to - from) / kSampleRate);
}

TEST(Sequencer, PlaysEachNoteAtItsStepAndPitch) {
  Song song;
  song.bpm = 120;  // a step is 0.125 s
  song.steps = 16;
  song.parts = {{Voice::RoundBass, "A4 - - - . . . . E5 - - - . . . .", 1, 0}};
  Stereo out;
  std::string why;
  ASSERT_TRUE(RenderLoop(song, out, why)) << why;
  EXPECT_EQ(out.Frames(), 88200u);  // two seconds, exactly
  // E5 starts at step 8, frame 44100. Both windows lie inside their note's four steps (22050
  // frames), clear of its start and end.
  EXPECT_NEAR(Hertz(out, 2000, 20000), 440, 10);
  EXPECT_NEAR(Hertz(out, 46000, 62000), 659.3, 12);
}

TEST(Sequencer, WhatRingsPastTheEndSoundsAtTheStart) {
  Song song;
  song.bpm = 120;
  song.steps = 8;
  song.parts = {{Voice::Pad, ". . . . . . . C4", 1, 0}};  // its release runs past the loop
  Stereo out;
  std::string why;
  ASSERT_TRUE(RenderLoop(song, out, why)) << why;
  double early = 0;
  // All earlier steps are rests, so sound in this first tenth of a second can only be the wrapped
  // tail.
  for (size_t i = 0; i < 4410; ++i)
    early += std::abs(out.left[i]);
  EXPECT_GT(early / 4410, 0.001);
  EXPECT_LT(std::abs(out.left.front() - out.left.back()), 0.01f);
}

struct BadPart {
  std::string steps;
  std::string why;
};

// The last three cases have the full 8 steps, so the count passes and the bad note is what gets
// reported.
TEST(Sequencer, RefusesPartsItCannotPlay) {
  const BadPart cases[] = {
      {"C4 - - .", "a part has 4 steps, not 8"},
      {"C4 - - . H4 . . .", "not a note: H4"},
      {"C4 - - . C4+ . . .", "not a note: C4+"},
      {"C4 - - . Cb . . .", "not a note: Cb"},
  };
  for (const BadPart& c : cases) {
    Song song;
    song.steps = 8;
    song.parts = {{Voice::Lead, c.steps}};
    Stereo out;
    std::string why;
    EXPECT_FALSE(RenderLoop(song, out, why)) << c.steps;
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
}  // namespace tarvel
