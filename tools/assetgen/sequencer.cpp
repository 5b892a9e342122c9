/*
 * Turns songs written as text into a stereo loop. RenderLoop hands each part to PlayPart, which
 * cuts the steps into tokens, groups them into events and plays those into a shared dry mix; a
 * part with echo also adds to a shared send buffer. Echo must run after the last part has been
 * added to the send and before both buffers are folded onto the loop's length. The first part that
 * fails ends the work, with the reason in why. Repeat, Held and Figure build step text beforehand,
 * and ToPcm turns a finished buffer into 16-bit samples.
 */
#include "assetgen/sequencer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/rounding.h"

namespace tarvel {

namespace {

constexpr double kTailSeconds = 6;  // longer than any release or echo tail

// A bar line must stand between spaces to be dropped; in "C4|" it stays part of the token.
std::vector<std::string> Tokens(const std::string& steps) {
  std::vector<std::string> tokens;
  std::istringstream in(steps);
  for (std::string token; in >> token;) {
    if (token != "|") tokens.push_back(token);
  }
  return tokens;
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, by);)
    pieces.push_back(piece);
  return pieces;
}

// "C4" is middle C, 60.
bool ParseNote(const std::string& name, int& midi) {
  // Offsets count from C, where the octave number changes, so A and B are the highest.
  static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
  int note = kOffsets[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') note += name[at++] == '#' ? 1 : -1;
  // Exactly one octave digit must be left. For "C#" the length test fails first, so nothing past
  // the name is read.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return false;
  // F#3 gives 5 + 1 + 12 * (3 + 1) = 54.
  midi = note + 12 * (name[at] - '0' + 1);
  return true;
}

std::string NoteName(int midi) {
  static constexpr const char* kNames[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                           "F#", "G",  "G#", "A",  "A#", "B"};
  // Black keys come out as sharps: 58, read from Bb3, is written A#3. Names for 12 to 131 can be
  // read back by ParseNote.
  return kNames[midi % 12] + std::to_string(midi / 12 - 1);
}

// Sorts the notes so that Figure can count tones from the lowest and PlayEvent can pan from low to
// high.
bool ParseChord(const std::string& token, std::vector<int>& notes) {
  notes.clear();
  for (const std::string& name : Split(token, '+')) {
    int midi = 0;
    if (!ParseNote(name, midi)) return false;
    notes.push_back(midi);
  }
  std::sort(notes.begin(), notes.end());
  // getline drops an empty last piece: "C4+" must not pass for "C4".
  auto joins = std::count(token.begin(), token.end(), '+');
  return !notes.empty() && static_cast<size_t>(joins) + 1 == notes.size();
}

struct Event {
  std::string token;
  int step;
  int length;  // steps until the next non-hold token
};

// "A4 - - C5" gives A4 at step 0 with length 3 and C5 at step 3 with length 1. A hold before the
// first note is ignored.
std::vector<Event> Events(const std::vector<std::string>& tokens) {
  std::vector<Event> events;
  for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
    const std::string& token = tokens[i];
    if (token == "-" && !events.empty()) ++events.back().length;
    if (token != "-" && token != ".") events.push_back({token, i, 1});
  }
  return events;
}

// Slight, seeded variation in strength, so repeated notes do not sound stamped.
float Humanised(float velocity, Noise& noise) {
  // Next lies in [-1, 1], so the factor runs from 0.86 to 0.98.
  return velocity * (0.92f + 0.06f * noise.Next());
}

bool IsHit(const std::string& token) {
  return token == "x" || token == "o";
}

// One step's note, chord or hit; a chord's notes are spread a little across the stereo field.
bool PlayEvent(const Part& part, const Event& event, double stepSeconds, Noise& noise, Stereo& out,
               std::string& why) {
  std::vector<int> chord = {69};  // a hit's pitch is the voice's own
  if (!IsHit(event.token) && !ParseChord(event.token, chord)) {
    why = "not a note: " + event.token;
    return false;
  }
  Note note;
  // Computed from the step's number, not from the note before, so rounding errors do not add up
  // along the loop.
  note.start = static_cast<size_t>(RoundEven(event.step * stepSeconds * kSampleRate));
  // The gate closes a little early to part a note from the next: four steps of 0.125 s are held
  // for 0.46 s.
  note.gate = event.length * stepSeconds * 0.92;
  float strength = part.gain * (event.token == "o" ? 0.5f : 1.0f);
  const float last = static_cast<float>(chord.size() - 1);
  // The outer notes lie 0.5 apart in pan whatever the chord's size: three notes sit at -0.25, 0
  // and +0.25 around the part's pan, lowest on the left.
  float spread = chord.size() > 1 ? 0.5f / last : 0;
  for (size_t k = 0; k < chord.size(); ++k) {
    note.hertz = MidiToHertz(chord[k]);
    note.velocity = Humanised(strength, noise);
    note.pan = std::clamp(part.pan + spread * (static_cast<float>(k) - last / 2.0f), -1.0f, 1.0f);
    Play(part.voice, note, out);
  }
  return true;
}

bool PlayPart(const Song& song, const Part& part, Stereo& dry, Stereo& send, std::string& why) {
  std::vector<std::string> tokens = Tokens(part.steps);
  if (static_cast<int>(tokens.size()) != song.steps) {
    why =
        "a part has " + std::to_string(tokens.size()) + " steps, not " + std::to_string(song.steps);
    return false;
  }
  const double stepSeconds = 60 / song.bpm / song.stepsPerBeat;
  // The seed depends just on the part's own text length and voice, so a part sounds the same on
  // each run, wherever it stands in the song.
  Noise noise(static_cast<uint32_t>(part.steps.size() * 31 + static_cast<int>(part.voice)));
  // Only a part that feeds the echo needs a buffer of its own.
  Stereo own(part.echo > 0 ? dry.Frames() : 0);
  Stereo& played = part.echo > 0 ? own : dry;
  for (const Event& event : Events(tokens)) {
    if (!PlayEvent(part, event, stepSeconds, noise, played, why)) return false;
  }
  // Without echo, own has no frames and this loop does nothing; the part is already in dry.
  for (size_t i = 0; i < own.Frames(); ++i) {
    dry.left[i] += own.left[i];
    dry.right[i] += own.right[i];
    send.left[i] += part.echo * own.left[i];
    send.right[i] += part.echo * own.right[i];
  }
  return true;
}

// A ping-pong echo: each repeat crosses to the other side, a little darker.
void Echo(const Song& song, Stereo& send) {
  // Truncated to a whole frame: a fraction of one is inaudible.
  size_t delay =
      static_cast<size_t>(song.echoSteps * 60 / song.bpm / song.stepsPerBeat * kSampleRate);
  double lowL = 0, lowR = 0;
  // Works in place: the frames read may already hold earlier repeats, and that is the feedback.
  // Three steps at 120 beats a minute, four to the beat, are 16537 frames.
  for (size_t i = delay; i < send.Frames(); ++i) {
    lowL += 0.45 * (send.right[i - delay] - lowL);
    lowR += 0.45 * (send.left[i - delay] - lowR);
    send.left[i] += static_cast<float>(song.echoFeedback * lowL);
    send.right[i] += static_cast<float>(song.echoFeedback * lowR);
  }
}

// A constant offset wastes headroom; taking out the loop's mean keeps the seam intact.
void RemoveOffset(Stereo& loop) {
  for (std::vector<float>* channel : {&loop.left, &loop.right}) {
    // Summed in double, since a float total would lose small samples over millions of frames.
    double sum = 0;
    for (float v : *channel)
      sum += v;
    float mean =
        static_cast<float>(sum / static_cast<double>(std::max<size_t>(channel->size(), 1)));
    for (float& v : *channel)
      v -= mean;
  }
}

}  // namespace

// On failure out is left as it was, because it is replaced after all parts have played.
bool RenderLoop(const Song& song, Stereo& out, std::string& why) {
  const double stepSeconds = 60 / song.bpm / song.stepsPerBeat;
  const size_t loop = static_cast<size_t>(RoundEven(song.steps * stepSeconds * kSampleRate));
  const size_t total = loop + static_cast<size_t>(RoundEven(kTailSeconds * kSampleRate));
  Stereo dry(total);
  Stereo send(total);
  for (const Part& part : song.parts) {
    if (!PlayPart(song, part, dry, send, why)) return false;
  }
  Echo(song, send);
  out = Stereo(loop);
  // Frame loop + 100 lands on frame 100. A loop shorter than the tail is wrapped onto more than
  // once.
  for (size_t i = 0; i < total; ++i) {
    out.left[i % loop] += dry.left[i] + send.left[i];
    out.right[i % loop] += dry.right[i] + send.right[i];
  }
  RemoveOffset(out);
  return true;
}

std::string Repeat(const std::string& steps, int times) {
  std::string all;
  for (int i = 0; i < times; ++i)
    all += steps + " ";
  return all;
}

// The chord's own token takes the first step, so steps - 1 holds follow.
std::string Held(const std::vector<std::string>& chords, int steps) {
  std::string all;
  for (const std::string& chord : chords)
    all += chord + " " + Repeat("-", steps - 1);
  return all;
}

std::string Figure(const std::vector<std::string>& chords, const std::string& figure,
                   int transpose) {
  std::string all;
  for (const std::string& chord : chords) {
    std::vector<int> tones;
    // If the first name cannot be read, tones stays empty and the digits are copied as they are;
    // PlayEvent then rejects them.
    ParseChord(chord, tones);
    for (const std::string& token : Tokens(figure)) {
      if (token[0] < '0' || token[0] > '9' || tones.empty()) {
        all += token + " ";
        continue;
      }
      int index = token[0] - '0';
      int size = static_cast<int>(tones.size());
      // Digit 4 on A3+C4+E4 picks the second tone an octave up: 60 + 12 = 72, or C6 with a
      // transpose of 12.
      all += NoteName(tones[index % size] + 12 * (index / size) + transpose) + " ";
    }
  }
  return all;
}

std::vector<int16_t> ToPcm(const Stereo& sound, double peak) {
  // Starts just above zero so that silence does not divide by zero below.
  float loudest = 1e-9f;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    loudest = std::max({loudest, std::abs(sound.left[i]), std::abs(sound.right[i])});
  }
  // One scale for both channels keeps the stereo balance. The peak must not exceed 1, or the
  // loudest sample would leave the 16-bit range.
  double scale = peak * 32767 / loudest;
  std::vector<int16_t> pcm;
  pcm.reserve(sound.Frames() * 2);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    pcm.push_back(static_cast<int16_t>(RoundEven(sound.left[i] * scale)));
    pcm.push_back(static_cast<int16_t>(RoundEven(sound.right[i] * scale)));
  }
  return pcm;
}

}  // namespace tarvel
