// Writes a short sine tone as an MP3 file: the sound fixtures of the tests.
//   make_tone OUT.mp3 HERTZ SECONDS
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "common/mp3_writer.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_tone OUT.mp3 HERTZ SECONDS\n");
    return 2;
  }
  double hertz = std::atof(argv[2]);
  int frames = static_cast<int>(std::atof(argv[3]) * 44100);
  std::vector<int16_t> stereo;
  for (int i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * hertz * i / 44100));
    stereo.push_back(v);
    stereo.push_back(v);
  }
  return tarvel::WriteMp3(argv[1], stereo, 128) ? 0 : 1;
}
