// The five program-wide settings. A switch is on at -1 and off at 0.
#pragma once

#include <cstdint>

#include "store/stored_file.h"

namespace tarvel {

struct GameSettings {
  int32_t Background = -1;  // the scrolling background is drawn during play
  int32_t Music = -1;       // all sound
  double FallSpeed = 0.15;  // rows per frame given to each new falling piece
  int32_t Alpha = -1;       // background and panel are blended during play
  int32_t Reverse = 0;      // direction of rotation
};
// Read by every screen; the options screen edits it.
extern GameSettings Settings;

// One line of five comma-separated values in data/options.ini. A missing file
// reads as five empty items: every field 0.
void LoadSettings();
// Writes the line, or leaves the file as it was and says why.
SaveResult SaveSettings();

}  // namespace tarvel
