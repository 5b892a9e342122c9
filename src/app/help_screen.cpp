#include "app/help_screen.h"

#include "app/menus.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"

namespace tarvel {

namespace {

MouseRecord HelpMouse;

void WaitForRelease() {
  while (HelpMouse.buttons == 1) {
    HelpMouse = PollMenuMouse();
    SleepMs(1);
  }
}

}  // namespace

void RunHelpScreen() {
  HelpMouse = PollMenuMouse();
  WaitForRelease();
  ClearScreen();
  int page = 1;
  for (;;) {
    HelpMouse = PollMenuMouse();
    LockScreen();
    PutImage(0, 0, BackgroundImage, PutMode::Masked, 0);
    PutImage(0, 0, HelpImages[page], PutMode::Masked, 0);
    DrawText(400, 460, "Click to proceed", Font24, 1, kTextMasked);
    PutImage(HelpMouse.x, HelpMouse.y, PointerImage, PutMode::Masked, 0);
    UnlockScreen();
    if (HelpMouse.buttons == 1) {
      WaitForRelease();
      if (page == 3) return;
      ++page;
    }
    SleepMs(10);
    if (KeyHeld(1)) return;
  }
}

}  // namespace tarvel
