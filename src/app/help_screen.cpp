/*
 * Shows the help pages in a polling loop that redraws the whole picture on each pass and leaves
 * after page 3 or on Esc.
 */
#include "app/help_screen.h"

#include "app/menus.h"
#include "game/shutdown.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "platform/keys.h"

namespace tarvel {

namespace {

MouseReport HelpMouse;

}  // namespace

void RunHelpScreen() {
  BeginScreen();
  HelpMouse = PollMouse();
  // The click that opened the screen may still be held; without this wait it would turn page 1 at
  // once.
  WaitForButtonRelease(HelpMouse);
  ClearScreen();
  int page = 1;
  for (;;) {
    HelpMouse = PollMouse();
    LockScreen();
    PutImage(0, 0, BackgroundImage, PutMode::Masked, 0);
    PutImage(0, 0, HelpImages[page], PutMode::Masked, 0);
    DrawText(400, 460, "Click to proceed", Font24, 1, kTextMasked);
    PutImage(HelpMouse.x, HelpMouse.y, PointerImage, PutMode::Masked, 0);
    UnlockScreen();
    if (HelpMouse.buttons == 1) {
      // Holding the button must count as one click, or successive passes would run through the
      // remaining pages.
      WaitForButtonRelease(HelpMouse);
      if (page == 3) return;
      ++page;
    }
    AwaitInput(10);  // the picture changes only with the input
    if (CloseRequested()) QuitProgram();
    if (KeyHeld(kKeyEsc)) return;
  }
}

}  // namespace tarvel
