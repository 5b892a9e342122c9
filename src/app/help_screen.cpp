/*
 * Draws one of three help images over the menu background and polls the mouse on each pass, a left
 * click stepping the page index from 1 to 3 until the last click or Esc returns.
 */
#include "app/help_screen.h"

#include "app/menus.h"
#include "game/shutdown.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "platform/keys.h"

namespace tarvel {

void RunHelpScreen() {
  BeginScreen();
  MouseReport mouse = PollMouse();
  // The click that opened the screen must end first, or its release would already turn page 1.
  WaitForButtonRelease(mouse);
  ClearScreen();
  int page = 1;
  for (;;) {
    mouse = PollMouse();
    LockScreen();
    PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
    PutImage(0, 0, Pictures.HelpImages[page], PutMode::Masked, 0);
    DrawText(400, 460, "Click to proceed", Font24, 1, kTextMasked);
    PutImage(mouse.x, mouse.y, Pictures.PointerImage, PutMode::Masked, 0);
    UnlockScreen();
    if (mouse.buttons == 1) {
      WaitForButtonRelease(mouse);
      if (page == 3) return;
      ++page;
    }
    AwaitInput(10);  // the picture changes only with the input
    if (CloseRequested()) Quit(Release::All);
    if (KeyHeld(kKeyEsc)) return;
  }
}

}  // namespace tarvel
