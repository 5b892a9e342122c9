#include "platform/web_pads.h"

#include "platform/pad.h"

namespace tarvel {

namespace {

// The standard layout's buttons the game uses, by their index there; X, the
// shoulders, the triggers, the stick clicks and the home button do nothing.
struct ButtonPair {
  int index;
  PadButton pad;
};
constexpr std::array<ButtonPair, 9> kButtons = {{
    {0, PadButton::A},
    {1, PadButton::B},
    {3, PadButton::Y},
    {8, PadButton::Back},
    {9, PadButton::Start},
    {12, PadButton::DpadUp},
    {13, PadButton::DpadDown},
    {14, PadButton::DpadLeft},
    {15, PadButton::DpadRight},
}};

std::array<WebPadReading, kWebPadSlots> Last;

void TakeChanges(const WebPadReading& was, const WebPadReading& now) {
  for (const ButtonPair& button : kButtons) {
    bool down = now.buttons[button.index];
    if (down != was.buttons[button.index]) PadButtonChange(button.pad, down);
  }
  if (now.leftX != was.leftX) PadAxisChange(PadAxis::LeftX, now.leftX);
  if (now.leftY != was.leftY) PadAxisChange(PadAxis::LeftY, now.leftY);
}

}  // namespace

void TakePadReadings(const std::array<WebPadReading, kWebPadSlots>& readings) {
  for (int slot = 0; slot < kWebPadSlots; ++slot) {
    // A pad plugged in starts from rest; one pulled out with a control down
    // lets go of it, so it leaves no key held.
    const WebPadReading& now = readings[slot].connected ? readings[slot] : WebPadReading{};
    TakeChanges(Last[slot], now);
    Last[slot] = now;
  }
}

}  // namespace tarvel
