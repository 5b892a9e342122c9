/*
 * Runs the main menu and the mode menu as polling loops: each pass reads the mouse, works out the
 * hovered row from the pointer's height alone, acts on a held left button, then redraws the whole
 * picture between LockScreen and UnlockScreen. Both loops share one MenuState, so the mouse record
 * and the row alphas pass between them. Whatever takes over the screen, a sub-screen or a game, is
 * entered after UnlockScreen and followed by BeginScreen before the menu draws again.
 */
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

// Dims rows 1 to `rows` before lighting the hovered one, so a row the pointer has left does not
// stay bright.
int HoverMenu(MenuState& menu, int rows) {
  for (int k = 1; k <= rows; ++k)
    menu.MenuItemAlpha[k] = kIdleAlpha;
  int hovered = HoveredRow(menu.MenuMouse.y, rows, kMenuRowHeight);
  if (hovered) menu.MenuItemAlpha[hovered] = 255;
  return hovered;
}

// The bar goes down before the texts so that it lies under them. Row k reads its text from index k
// - 1 but its alpha from index k.
template <size_t N>
void DrawMenuRows(const MenuState& menu, const std::array<MenuRow, N>& rows, int hovered) {
  PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
  PutImage(30, 20, Pictures.TitleImage, PutMode::Masked, 0);
  if (hovered)
    PutImage(0, MenuBarY(hovered), Pictures.HighlightBar, PutMode::Blend, kHighlightAlpha);
  for (int k = 1; k <= static_cast<int>(N); ++k) {
    DrawTextAlpha(rows[k - 1].x, MenuRowY(k), rows[k - 1].text, NormalFont, 1,
                  menu.MenuItemAlpha[k]);
  }
}

// The hovered mode's description on its dark strips beside the pointer: the
// strips first, so none covers a line of text.
void DrawDescription(int hovered, int32_t x, int32_t y) {
  // No hover (0) and BACK (kModeCount + 1) have no entry in kModes.
  if (hovered < 1 || hovered > kModeCount) return;
  const ModeRow& mode = kModes[hovered - 1];
  for (const DescriptionLine& line : mode.description) {
    if (line.text)
      PutImage(x + 38, y - 2 + line.stripDy, Pictures.Strips[mode.strip], PutMode::Blend, 100);
  }
  for (const DescriptionLine& line : mode.description) {
    if (line.text) DrawText(x + 40, y + line.textDy, line.text, Font24, 1, kTextMasked);
  }
}

// Takes one entry from the key buffer per call and drops it if it is no close request; Esc is read
// apart, through KeyHeld.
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
      // ReleaseAll has already run, so Quit is told to release nothing.
      Quit(Release::Nothing);
    default:
      break;
  }
}

}  // namespace

// Both bounds are strict, so rows never overlap: with height 39, row 1 takes y 211 to 248 and row
// 2 starts at 251, leaving 249 and 250 to no row.
int HoveredRow(int32_t y, int rows, int height) {
  for (int k = 1; k <= rows; ++k) {
    if (y > MenuRowY(k) && y < MenuRowY(k) + height) return k;
  }
  return 0;
}

// Needs a record already polled: if its buttons are not exactly 1, it returns without polling.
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
    for (int k = 1; k <= static_cast<int>(kMainMenuRows.size()); ++k)
      menu.MenuItemAlpha[k] = kIdleAlpha;
    if (KeyHeld(kKeyH)) {
      RunHighScoreScreen(game, 0);
      BeginScreen();
      FlushKeys(1);
      SleepMs(100);
    }
    int hovered = HoverMenu(menu, static_cast<int>(kMainMenuRows.size()));
    if (menu.MenuMouse.buttons == 1) ChooseMainItem(game, menu, hovered);
    LockScreen();
    DrawMenuRows(menu, kMainMenuRows, hovered);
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
  // Waits for every button, not just the left, so the click that opened this menu cannot also
  // choose the mode under the pointer.
  for (mouse = PollMouse(); mouse.buttons != 0; mouse = PollMouse())
    AwaitInput(0);
  ClearScreen();
  for (;;) {
    mouse = PollMouse();
    int hovered = HoverMenu(menu, kModeMenuRowCount);
    if (mouse.buttons == 1 && hovered == kModeMenuRowCount) {  // BACK
      FlushKeys(10);
      return;
    }
    // BACK was handled above, so hovered is 1 to kModeCount here, and the row number serves
    // directly as the GameMode.
    if (mouse.buttons == 1 && hovered >= 1) {
      UnlockScreen();
      RunGame(game, static_cast<GameMode>(hovered));
      BeginScreen();
      ResetGame(game);
      FlushKeys(10);
      SleepMs(100);
    }
    LockScreen();
    DrawMenuRows(menu, kModeMenuRows, hovered);
    DrawDescription(hovered, mouse.x, mouse.y);
    PutImage(mouse.x, mouse.y, Pictures.PointerImage, PutMode::Masked, 0);
    UnlockScreen();
    AwaitInput(10);  // the picture changes only with the input
    EndOnCloseRequest();
    if (KeyHeld(kKeyEsc)) return;
  }
}

}  // namespace tarvel
