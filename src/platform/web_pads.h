// Game pads through the browser's Gamepad API, folded into platform/pad as
// the window folds SDL's pads: the controls of every pad with the standard
// layout drive the same keys and button.
#pragma once

#include <array>

namespace tarvel {

// The Gamepad API's standard layout has 17 buttons and 4 axes; the game
// reads the first 16 buttons and the left stick.
constexpr int kWebPadButtons = 16;
constexpr int kWebPadSlots = 4;

// One pad as the page reads it at a pump.
struct WebPadReading {
  bool connected = false;
  std::array<bool, kWebPadButtons> buttons{};
  double leftX = 0;  // -1 to 1, right positive
  double leftY = 0;  // -1 to 1, down positive
};

// Takes every slot's reading and hands the changes since the last one to the pad.
void TakePadReadings(const std::array<WebPadReading, kWebPadSlots>& readings);

}  // namespace tarvel
