// Mouse and keyboard as the game polls them.
#include <algorithm>

#include "gfx/screen.h"
#include "gfx/screen_access.h"

namespace tarvel {

namespace {

// What was already down when the current screen began: a screen acts on a
// key or button only once it has been let go and pressed on that screen.
struct ScreenStart {
  std::array<bool, kKeyCount> keys{};
  int32_t buttons = 0;
};
ScreenStart HeldAtStart;

// Input is current at every call, and a refresh that is due happens here too.
void Pump() {
  ScreenAccess settled;  // a scripted run may look at the frame while events are taken
  PlatformPumpEvents();
  PresentIfDue();
}

bool IsClose(const KeyEntry& entry) {
  return entry.kind == KeyKind::Close;
}

}  // namespace

// Taken from the input as the last poll left it: every screen polls up to its
// end, and a begin that polled again would move a scripted run's clock.
void BeginScreen() {
  HeldAtStart.keys = Input.held;
  HeldAtStart.buttons = Input.buttons;
  Input.pressed.fill(false);
  Input.buttonPresses = 0;
}

MouseReport PollMouse() {
  Pump();
  // A button let go, or pressed again, since the screen began is the screen's own.
  HeldAtStart.buttons &= Input.buttons & ~Input.buttonPresses;
  Input.buttonPresses = 0;
  if (!Input.mouseInside || !Input.focused) return {-1, -1, -1, -1};
  return {Input.mouseX, Input.mouseY, Input.wheel, Input.buttons & ~HeldAtStart.buttons};
}

int32_t KeyHeld(int32_t scancode) {
  Pump();
  if (scancode < 0 || scancode >= kKeyCount) return 0;
  bool tapped = Input.pressed[scancode];
  Input.pressed[scancode] = false;
  bool& fromBefore = HeldAtStart.keys[scancode];
  if (fromBefore && (tapped || !Input.held[scancode])) fromBefore = false;
  if (fromBefore) return 0;
  return Input.held[scancode] || tapped ? -1 : 0;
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

bool CloseRequested() {
  Pump();
  return std::any_of(Input.keys.begin(), Input.keys.end(), IsClose);
}

void UnreadCloseRequest() {
  Input.keys.push_front({KeyKind::Close, 0});
}

// Each entry dropped is followed by the pause; a close request stays queued
// for the screen that acts on it.
void FlushKeys(double ms) {
  for (;;) {
    Pump();
    auto entry = std::find_if_not(Input.keys.begin(), Input.keys.end(), IsClose);
    if (entry == Input.keys.end()) return;
    Input.keys.erase(entry);
    SleepMs(ms);
  }
}

}  // namespace tarvel
