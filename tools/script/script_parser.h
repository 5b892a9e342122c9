// The tarvel-script language: one directive a line, timed in milliseconds of
// virtual time from the start of the run. The grammar is in docs/scripting.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

enum class Op {
  Window,       // a, b: the window's size; the frame is letterboxed into it
  Mouse,        // a, b: pointer position inside the window
  MouseOut,     // the pointer leaves the window
  Focus,        // a: 1 gained, 0 lost
  ButtonDown,   // a: button bit
  ButtonUp,     // a: button bit
  Wheel,        // a: steps added to the wheel counter
  KeyDown,      // a: set-1 scancode
  KeyUp,        // a: set-1 scancode
  PadDown,      // a: PadButton
  PadUp,        // a: PadButton
  PadAxis,      // a: PadAxis, value: deflection
  Type,         // text: bytes entering the key buffer as characters
  Close,        // the window's close request
  Screenshot,   // text: PNG file of what the window shows
  Framebuffer,  // text: PNG file of the frame buffer as drawn
  State,        // prints the program-wide variables
  End,          // a: exit status; ends the program where it stands
};

struct Directive {
  int64_t atMicros;  // virtual time after the start of the run
  Op op;
  int32_t a = 0;
  int32_t b = 0;
  double value = 0;
  std::string text;
};

struct Script {
  double clockStart = 1700000000.0;  // the virtual clock's reading at the start
  std::string startScreen;           // empty: the program runs as tarvel does
  std::vector<std::string> startArgs;
  bool digest = false;                // one line per landing: the replay record of a game
  std::vector<Directive> directives;  // in time order
};

// Parses a whole script. On error returns false with "LINE: message" in error.
bool ParseScript(std::string_view source, Script& script, std::string& error);

// The set-1 scancode of a key name ("Left", "Esc", "A", "57"), or -1.
int32_t KeyScancode(std::string_view name);

}  // namespace tarvel
