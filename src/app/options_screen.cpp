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

namespace tarvel {

namespace {

constexpr int kRows = 6;

// After the release the bigger steps stop at 0.45 and wrap to 0.1; the last
// test catches the sums near 0.45 that come out inexact.
void StepFallSpeed(GameSettings& settings) {
  if (settings.FallSpeed > 0.4) settings.FallSpeed = 0.05;
  settings.FallSpeed += 0.05;
  if (settings.FallSpeed > 0.43) settings.FallSpeed = 0.45;
}

void RestartSound(GameSettings& settings) {
  settings.Music = ToggleSetting(settings.Music);
  CloseMusic();
  InitSound(settings);
  PlayMenuMusic(settings);
}

// Acts on a left click; returns true when the screen is to be left.
bool ChooseRow(GameSettings& settings, MouseReport& mouse, int row) {
  switch (row) {
    case 1:
      settings.Background = ToggleSetting(settings.Background);
      settings.Alpha = settings.Background;
      WaitForButtonRelease(mouse);
      return false;
    case 2:
      RestartSound(settings);
      WaitForButtonRelease(mouse);
      return false;
    case 3:
      StepFallSpeed(settings);
      WaitForButtonRelease(mouse);
      return false;
    case 4:
      WaitForButtonRelease(mouse);
      settings.Alpha = ToggleSetting(settings.Alpha);
      return false;
    case 5:
      WaitForButtonRelease(mouse);
      settings.Reverse = ToggleSetting(settings.Reverse);
      return false;
    case 6:
      WaitForButtonRelease(mouse);
      SaveSettings(settings);
      return true;
    default:
      return false;
  }
}

void DrawOptions(const GameSettings& settings, const MenuState& menu, const MouseReport& mouse,
                 int hovered) {
  const std::array<std::string, kRows + 1> rows = {"",
                                                   "BACKGROUND:" + OnOffText(settings.Background),
                                                   "MUSIC:" + OnOffText(settings.Music),
                                                   "FALLSPEED:" + DoubleText(settings.FallSpeed),
                                                   "ALPHA:" + OnOffText(settings.Alpha),
                                                   "REVERSE:" + OnOffText(settings.Reverse),
                                                   "BACK"};
  constexpr std::array<int32_t, kRows + 1> kX = {0, 128, 192, 160, 224, 160, 256};
  LockScreen();
  PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
  PutImage(50, 20, Pictures.OptionsImage, PutMode::Masked, 0);
  if (hovered) PutImage(0, 172 + 40 * hovered, Pictures.HighlightBar, PutMode::Blend, 70);
  for (int k = 1; k <= kRows; ++k) {
    DrawTextAlpha(kX[k], 170 + 40 * k, rows[k], NormalFont, 1, menu.MenuItemAlpha[k]);
  }
  PutImage(mouse.x, mouse.y, Pictures.PointerImage, PutMode::Masked, 0);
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

void RunOptionsScreen(Game& game, MenuState& menu) {
  GameSettings& settings = game.Settings;
  BeginScreen();
  MouseReport mouse = PollMouse();
  WaitForButtonRelease(mouse);
  settings = LoadSettings();
  ClearScreen();
  // The screen draws before it looks at the pointer, so what it finds in one
  // frame shows in the next.
  int hovered = 0;
  for (;;) {
    mouse = PollMouse();
    DrawOptions(settings, menu, mouse, hovered);
    for (int k = 1; k <= kRows; ++k)
      menu.MenuItemAlpha[k] = 100;
    hovered = HoveredRow(mouse.y, kRows, 40);
    if (hovered) menu.MenuItemAlpha[hovered] = 255;
    if (mouse.buttons == 1 && ChooseRow(settings, mouse, hovered)) return;
    AwaitInput(10);          // the picture changes only with the input
    if (CloseRequested()) {  // the window closes as Esc leaves: with the settings saved
      SaveSettings(settings);
      Quit(Release::All);
    }
    if (KeyHeld(kKeyEsc)) {
      SaveSettings(settings);
      return;
    }
  }
}

}  // namespace tarvel
