#include "app/options_screen.h"

#include "app/menus.h"
#include "core/number_text.h"
#include "game/foot_line.h"
#include "game/shutdown.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "platform/keys.h"
#include "sound/sound.h"

namespace tarvel {

namespace {

// After the release the bigger steps stop at 0.45 and wrap to 0.1; the last
// test catches the sums near 0.45 that come out inexact.
void StepNumber(double& value) {
  if (value > 0.4) value = 0.05;
  value += 0.05;
  if (value > 0.43) value = 0.45;
}

void ChangeSetting(GameSettings& settings, const SettingRow& row) {
  if (row.kind == SettingKind::Number) return StepNumber(settings.*row.number);
  int32_t& value = settings.*row.onOff;
  value = ToggleSetting(value);
  if (row.effect == SettingEffect::AlphaFollows) settings.Alpha = value;
  if (row.effect == SettingEffect::RestartsSound) {
    CloseMusic();
    InitSound(settings);
    PlayMenuMusic(settings);
  }
}

// A failed save says why at the foot of the screen, long enough to be read.
void SaveSettingsOrSay(const GameSettings& settings) {
  const SaveResult saved = SaveSettings(settings);
  if (saved.saved) return;
  DrawFootLine("Could not save the settings: " + saved.reason);
  SleepMs(1500);
}

// Acts on a left click; returns true when the screen is to be left.
bool ChooseRow(GameSettings& settings, MouseReport& mouse, int row) {
  if (row == kOptionsRowCount) {  // BACK
    WaitForButtonRelease(mouse);
    SaveSettingsOrSay(settings);
    return true;
  }
  if (row < 1 || row > kSettingCount) return false;
  const SettingRow& setting = kSettingRows[row - 1];
  if (setting.changesOnRelease) WaitForButtonRelease(mouse);
  ChangeSetting(settings, setting);
  if (!setting.changesOnRelease) WaitForButtonRelease(mouse);
  return false;
}

std::string RowText(const GameSettings& settings, const SettingRow& row) {
  if (row.kind == SettingKind::Number) return row.label + DoubleText(settings.*row.number);
  return row.label + OnOffText(settings.*row.onOff);
}

void DrawOptions(const GameSettings& settings, const MenuState& menu, const MouseReport& mouse,
                 int hovered) {
  LockScreen();
  PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
  PutImage(50, 20, Pictures.OptionsImage, PutMode::Masked, 0);
  if (hovered) PutImage(0, MenuBarY(hovered), Pictures.HighlightBar, PutMode::Blend, 70);
  for (int k = 1; k <= kSettingCount; ++k) {
    const SettingRow& row = kSettingRows[k - 1];
    DrawTextAlpha(row.x, MenuRowY(k), RowText(settings, row), NormalFont, 1, menu.MenuItemAlpha[k]);
  }
  DrawTextAlpha(kBackRow.x, MenuRowY(kOptionsRowCount), kBackRow.text, NormalFont, 1,
                menu.MenuItemAlpha[kOptionsRowCount]);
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
    for (int k = 1; k <= kOptionsRowCount; ++k)
      menu.MenuItemAlpha[k] = 100;
    hovered = HoveredRow(mouse.y, kOptionsRowCount, kOptionsRowHeight);
    if (hovered) menu.MenuItemAlpha[hovered] = 255;
    if (mouse.buttons == 1 && ChooseRow(settings, mouse, hovered)) return;
    AwaitInput(10);          // the picture changes only with the input
    if (CloseRequested()) {  // the window closes as Esc leaves: with the settings saved
      SaveSettings(settings);
      Quit(Release::All);
    }
    if (KeyHeld(kKeyEsc)) {
      SaveSettingsOrSay(settings);
      return;
    }
  }
}

}  // namespace tarvel
