#include "app/options_screen.h"

#include <array>

#include "app/menus.h"
#include "core/number_text.h"
#include "game/shutdown.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "platform/keys.h"
#include "sound/sound.h"
#include "store/settings.h"

namespace tarvel {

namespace {

constexpr int kRows = 6;

MouseReport OptionsMouse;

// After the release the bigger steps stop at 0.45 and wrap to 0.1; the last
// test catches the sums near 0.45 that come out inexact.
void StepFallSpeed() {
  if (Settings.FallSpeed > 0.4) Settings.FallSpeed = 0.05;
  Settings.FallSpeed += 0.05;
  if (Settings.FallSpeed > 0.43) Settings.FallSpeed = 0.45;
}

void RestartSound() {
  Settings.Music = ToggleSetting(Settings.Music);
  CloseMusic();
  InitSound();
  PlayMenuMusic();
}

// Acts on a left click; returns true when the screen is to be left.
bool ChooseRow(int row) {
  switch (row) {
    case 1:
      Settings.Background = ToggleSetting(Settings.Background);
      Settings.Alpha = Settings.Background;
      WaitForButtonRelease(OptionsMouse);
      return false;
    case 2:
      RestartSound();
      WaitForButtonRelease(OptionsMouse);
      return false;
    case 3:
      StepFallSpeed();
      WaitForButtonRelease(OptionsMouse);
      return false;
    case 4:
      WaitForButtonRelease(OptionsMouse);
      Settings.Alpha = ToggleSetting(Settings.Alpha);
      return false;
    case 5:
      WaitForButtonRelease(OptionsMouse);
      Settings.Reverse = ToggleSetting(Settings.Reverse);
      return false;
    case 6:
      WaitForButtonRelease(OptionsMouse);
      SaveSettings();
      return true;
    default:
      return false;
  }
}

void DrawOptions(int hovered) {
  const std::array<std::string, kRows + 1> rows = {"",
                                                   "BACKGROUND:" + OnOffText(Settings.Background),
                                                   "MUSIC:" + OnOffText(Settings.Music),
                                                   "FALLSPEED:" + DoubleText(Settings.FallSpeed),
                                                   "ALPHA:" + OnOffText(Settings.Alpha),
                                                   "REVERSE:" + OnOffText(Settings.Reverse),
                                                   "BACK"};
  constexpr std::array<int32_t, kRows + 1> kX = {0, 128, 192, 160, 224, 160, 256};
  LockScreen();
  PutImage(0, 0, BackgroundImage, PutMode::Masked, 0);
  PutImage(50, 20, OptionsImage, PutMode::Masked, 0);
  if (hovered) PutImage(0, 172 + 40 * hovered, HighlightBar, PutMode::Blend, 70);
  for (int k = 1; k <= kRows; ++k) {
    DrawTextAlpha(kX[k], 170 + 40 * k, rows[k], NormalFont, 1, MenuItemAlpha[k]);
  }
  PutImage(OptionsMouse.x, OptionsMouse.y, PointerImage, PutMode::Masked, 0);
  UnlockScreen();
}

}  // namespace

std::string OnOffText(int32_t value) {
  if (value == -1) return "ON";
  if (value == 0) return "OFF";
  return "";
}

int32_t ToggleSetting(int32_t value) {
  return value == 0 ? -1 : 0;
}

void RunOptionsScreen() {
  BeginScreen();
  OptionsMouse = PollMouse();
  WaitForButtonRelease(OptionsMouse);
  LoadSettings();
  ClearScreen();
  // The screen draws before it looks at the pointer, so what it finds in one
  // frame shows in the next.
  int hovered = 0;
  for (;;) {
    OptionsMouse = PollMouse();
    DrawOptions(hovered);
    for (int k = 1; k <= kRows; ++k)
      MenuItemAlpha[k] = 100;
    hovered = HoveredRow(OptionsMouse.y, kRows, 40);
    if (hovered) MenuItemAlpha[hovered] = 255;
    if (OptionsMouse.buttons == 1 && ChooseRow(hovered)) return;
    AwaitInput(10);          // the picture changes only with the input
    if (CloseRequested()) {  // the window closes as Esc leaves: with the settings saved
      SaveSettings();
      QuitProgram();
    }
    if (KeyHeld(kKeyEsc)) {
      SaveSettings();
      return;
    }
  }
}

}  // namespace tarvel
