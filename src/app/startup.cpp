#include "app/startup.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "app/menus.h"
#include "core/clock.h"
#include "game/board.h"
#include "game/shutdown.h"
#include "game/spiral_backdrop.h"
#include "gfx/assets.h"
#include "gfx/screen.h"
#include "sound/sound.h"

namespace tarvel {

namespace {

[[noreturn]] void FailToStart(const std::string& why) {
  std::fprintf(stderr, "tarvel: %s\n", why.c_str());
  Quit(Release::Nothing, 1);
}

// One frame of the splash: the dark red back restores the area under the
// logo, so the logo shows at exactly this frame's alpha.
void SplashFrame(int alpha) {
  LockScreen();
  PutImage(150, 57, Pictures.SplashBackImage, PutMode::Copy, 0);
  PutImage(150, 57, Pictures.LogoImage, PutMode::Blend, alpha);
  UnlockScreen();
  WaitVSync();
  SleepMs(10);
}

}  // namespace

void StartUp(Game& game, int argc, char** argv) {
  // A save beyond the player's file size limit then fails like one on a full
  // disk, keeping the old file, instead of killing the game.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string why;
  if (!PlatformStart(argc, argv, why)) FailToStart(why);
  SeedRandom(game.Rng, Clock());
  BuildSpiralTable(Spiral);
  game.Settings = LoadSettings();
  if (!OpenScreen(why)) FailToStart(why);
  SetWindowTitle(kWindowTitle);
  SetMouse(0, 0, false);
  LocateText(20, 35);
  PrintText("Loading...", true);
  InitSound(game.Settings);
  LoadGraphics();
  game.Rants = LoadRants();
  ResetGame(game);  // no game is running: the score, level and counters start afresh
}

void ShowSplash() {
  FloodFill(0, 0, 0xFFC80000);
  for (int alpha = 1; alpha <= 255; alpha += 10)
    SplashFrame(alpha);
  for (int alpha = 255; alpha >= 0; alpha -= 10)
    SplashFrame(alpha);
  ClearScreen();
}

void RunProgram(Game& game) {
  ShowSplash();
  RunMainMenu(game);
  Quit(Release::Nothing);  // the menu released everything before it returned
}

}  // namespace tarvel
