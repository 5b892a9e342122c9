// Mouse and keyboard as the game polls them.
#include "gfx/frame.h"
#include "gfx/screen.h"

namespace tarvel {

namespace {

// Input is current at every call, and a refresh that is due happens here too.
void Pump() {
  PlatformPumpEvents();
  PresentIfDue();
}

}  // namespace

MouseReport PollMouse() {
  Pump();
  if (!Input.mouseInside || !Input.focused) return {-1, -1, -1, -1};
  return {Input.mouseX, Input.mouseY, Input.wheel, Input.buttons};
}

int32_t KeyHeld(int32_t scancode) {
  Pump();
  if (scancode < 0 || scancode >= static_cast<int32_t>(Input.held.size())) return 0;
  return Input.held[scancode] ? -1 : 0;
}

std::string ReadKey() {
  Pump();
  if (Input.keys.empty()) return "";
  KeyEntry entry = Input.keys.front();
  Input.keys.pop_front();
  switch (entry.kind) {
    case KeyKind::Char:
      return std::string(1, static_cast<char>(entry.code));
    case KeyKind::Extended:
      return std::string{'\xFF', static_cast<char>(entry.code)};
    case KeyKind::Close:
      return WindowCloseKey;
  }
  return "";
}

void FlushKeys(double ms) {
  while (!ReadKey().empty())
    SleepMs(ms);
}

}  // namespace tarvel
