#include "app/menus.h"

#include <string>

#include "app/help_screen.h"
#include "app/options_screen.h"
#include "game/board.h"
#include "game/game_loop.h"
#include "game/high_score_screen.h"
#include "game/shutdown.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "platform/keys.h"
#include "sound/sound.h"

namespace tarvel {

namespace {

constexpr int kHighlightAlpha = 70;
constexpr int kIdleAlpha = 100;

struct MenuItem {
  const char* text;
  int32_t x;
};
// Row k's text stands at y = 170 + 40 k.
constexpr std::array<MenuItem, 4> kMainItems = {
    {{"NEW GAME", 160}, {"OPTIONS", 208}, {"HELP", 256}, {"EXIT", 256}}};
constexpr std::array<MenuItem, 4> kModeItems = {
    {{"ARCADE", 224}, {"TIMETRIAL", 176}, {"CHALLENGE", 176}, {"BACK", 256}}};

int HoverMenu(MenuState& menu) {
  for (int k = 1; k <= 4; ++k)
    menu.MenuItemAlpha[k] = kIdleAlpha;
  int hovered = HoveredRow(menu.MenuMouse.y, 4, 39);
  if (hovered) menu.MenuItemAlpha[hovered] = 255;
  return hovered;
}

void DrawMenuRows(const MenuState& menu, const std::array<MenuItem, 4>& items, int hovered) {
  PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
  PutImage(30, 20, Pictures.TitleImage, PutMode::Masked, 0);
  if (hovered)
    PutImage(0, 172 + 40 * hovered, Pictures.HighlightBar, PutMode::Blend, kHighlightAlpha);
  for (int k = 1; k <= 4; ++k) {
    DrawTextAlpha(items[k - 1].x, 170 + 40 * k, items[k - 1].text, NormalFont, 1,
                  menu.MenuItemAlpha[k]);
  }
}

// The mode descriptions, on their dark strips beside the pointer.
void DrawDescription(int hovered, int32_t x, int32_t y) {
  auto line = [&](const Image& strip, int dy, const char* text) {
    PutImage(x + 38, y - 2 + dy, strip, PutMode::Blend, 100);
    DrawText(x + 40, y + dy, text, Font24, 1, kTextMasked);
  };
  if (hovered == 1) line(Pictures.Strips[1], 0, "The Regular Game. Excellent For Long Games!");
  if (hovered == 2) line(Pictures.Strips[2], 0, "Race Against Time!");
  if (hovered == 3) {
    PutImage(x + 38, y - 2, Pictures.Strips[3], PutMode::Blend, 100);
    PutImage(x + 38, y + 10, Pictures.Strips[3], PutMode::Blend, 100);
    DrawText(x + 40, y, "Create Explodes To Level Up In Time Limit!", Font24, 1, kTextMasked);
    DrawText(x + 40, y + 10, "How Much pressure can you withstand?", Font24, 1, kTextMasked);
  }
}

void EndOnCloseRequest() {
  if (IsCloseRequest(ReadKey())) Quit(Release::All);
}

// A left click on the main menu's row; returns after a sub-screen.
void ChooseMainItem(Game& game, MenuState& menu, int item) {
  switch (item) {
    case 1:
      UnlockScreen();
      RunModeMenu(game, menu);
      BeginScreen();
      PlayMenuMusic(game.Settings);
      ResetGame(game);
      FlushKeys(10);
      SleepMs(100);
      break;
    case 2:
      UnlockScreen();
      RunOptionsScreen(game, menu);
      BeginScreen();
      PlayMenuMusic(game.Settings);
      FlushKeys(10);
      break;
    case 3:
      UnlockScreen();
      RunHelpScreen();
      BeginScreen();
      PlayMenuMusic(game.Settings);
      FlushKeys(10);
      break;
    case 4:
      PrintText("Right.BYE.", true);
      UnlockScreen();
      ReleaseAll();
      FlushKeys(10);
      Quit(Release::Nothing);
    default:
      break;
  }
}

}  // namespace

int HoveredRow(int32_t y, int rows, int height) {
  for (int k = 1; k <= rows; ++k) {
    if (y > 170 + 40 * k && y < 170 + 40 * k + height) return k;
  }
  return 0;
}

void WaitForButtonRelease(MouseReport& mouse) {
  while (mouse.buttons == 1) {
    mouse = PollMouse();
    AwaitInput(1);
  }
}

void RunMainMenu(Game& game) {
  MenuState menu;
  BeginScreen();
  ClearScreen();
  PlayMenuMusic(game.Settings);
  for (;;) {
    if (game.Settings.Music == -1) FSOUND_Update();
    menu.MenuMouse = PollMouse();
    for (int k = 1; k <= 4; ++k)
      menu.MenuItemAlpha[k] = kIdleAlpha;
    if (KeyHeld(kKeyH)) {
      RunHighScoreScreen(game, 0);
      BeginScreen();
      FlushKeys(1);
      SleepMs(100);
    }
    int hovered = HoverMenu(menu);
    if (menu.MenuMouse.buttons == 1) ChooseMainItem(game, menu, hovered);
    LockScreen();
    DrawMenuRows(menu, kMainItems, hovered);
    PutImage(menu.MenuMouse.x, menu.MenuMouse.y, Pictures.PointerImage, PutMode::Masked, 0);
    UnlockScreen();
    AwaitInput(10);  // the picture changes only with the input
    EndOnCloseRequest();
    if (KeyHeld(kKeyEsc)) {
      ReleaseAll();
      return;
    }
  }
}

void RunModeMenu(Game& game, MenuState& menu) {
  MouseReport& mouse = menu.MenuMouse;
  BeginScreen();
  for (mouse = PollMouse(); mouse.buttons != 0; mouse = PollMouse())
    AwaitInput(0);
  ClearScreen();
  for (;;) {
    mouse = PollMouse();
    int hovered = HoverMenu(menu);
    if (mouse.buttons == 1 && hovered == 4) {
      FlushKeys(10);
      return;
    }
    if (mouse.buttons == 1 && hovered >= 1) {
      UnlockScreen();
      RunGame(game, static_cast<GameMode>(hovered));
      BeginScreen();
      ResetGame(game);
      FlushKeys(10);
      SleepMs(100);
    }
    LockScreen();
    DrawMenuRows(menu, kModeItems, hovered);
    DrawDescription(hovered, mouse.x, mouse.y);
    PutImage(mouse.x, mouse.y, Pictures.PointerImage, PutMode::Masked, 0);
    UnlockScreen();
    AwaitInput(10);  // the picture changes only with the input
    EndOnCloseRequest();
    if (KeyHeld(kKeyEsc)) return;
  }
}

}  // namespace tarvel
