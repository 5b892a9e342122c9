// What the headless runner sees of the scripted platform: the virtual clock
// and the picture the window would show.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace tarvel {

// Clock steps that let loops which never sleep still reach the next event.
constexpr int64_t kPollStepMicros = 100;
constexpr int64_t kFrameStepMicros = 1000;
constexpr double kScriptedRefreshRate = 60;

struct ScriptedWindow {
  // Virtual time kept in whole microseconds from a start the script sets, so
  // that it adds up exactly and every run of a script sees the same clock.
  double start = 1700000000.0;
  int64_t micros = 0;
  bool open = false;
  bool ended = false;  // set once the program has made its last refresh
  bool pointerVisible = true;
  int windowWidth = kScreenWidth;  // as a script sizes it; the frame is letterboxed in
  int windowHeight = kScreenHeight;
  std::array<uint32_t, kScreenWidth * kScreenHeight> pixels{};  // as presented
  std::string title;
  int64_t presents = 0;
  // Slices as fine as a script's input timing: a millisecond. At 0, sleeps
  // are taken whole, as the real window takes them.
  double sleepSlice = 0.001;
};
// Program-wide, as the real window is: the runner and the tests read it from below.
extern ScriptedWindow Scripted;

}  // namespace tarvel
