// The five settings and their file. A switch is on at -1 and off at 0.
#pragma once

#include <cstdint>

namespace tarvel {

struct GameSettings {
  int32_t Background = -1;  // the scrolling background is drawn during play
  int32_t Music = -1;       // all sound
  double FallSpeed = 0.15;  // rows per frame given to each new falling piece
  int32_t Alpha = -1;       // background and panel are blended during play
  int32_t Reverse = 0;      // direction of rotation
  bool operator==(const GameSettings&) const = default;
};

// One line of five comma-separated values in data/options.ini. A missing file
// reads as five empty items: every field 0.
GameSettings LoadSettings();
// Writes the line; a file that cannot be created is silently not written.
void SaveSettings(const GameSettings& settings);

}  // namespace tarvel
