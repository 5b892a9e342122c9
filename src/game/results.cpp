/*
 * Shows the finished game's results until Escape is held, then passes the score to the high score
 * screen, which also ends the game's recording. InGame stays true until that screen returns.
 */
#include "game/results.h"

#include "core/number_text.h"
#include "game/high_score_screen.h"
#include "game/shutdown.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "platform/keys.h"

namespace tarvel {

namespace {

// The lines stand 10 pixels apart whatever the font's height.
void DrawResults(const Game& game) {
  ClearScreen();
  LockScreen();
  PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
  PutImage(100, 100, Pictures.GameOverImage, PutMode::Masked, 0);
  DrawText(100, 280, "Score : " + IntText(game.Score), Font24, 1, kTextMasked);
  DrawText(100, 290, "Time : " + IntText(game.ElapsedSeconds) + " seconds", Font24, 1, kTextMasked);
  DrawText(100, 300, "Explosions : " + IntText(game.Explodes), Font24, 1, kTextMasked);
  DrawText(100, 310, "Press Escape to continue", Font24, 1, kTextMasked);
  UnlockScreen();
}

}  // namespace

void ShowResults(Game& game) {
  BeginScreen();
  DrawResults(game);
  SleepMs(500);
  // The first look at the keys comes after a sleep, and a close request is checked before Escape
  // on each pass.
  do {
    SleepMs(10);
    if (IsCloseRequest(ReadKey())) Quit(Release::All);
  } while (!KeyHeld(kKeyEsc));
  // The next screen also leaves on Escape, so keys are flushed first.
  FlushKeys(10);
  RunHighScoreScreen(game, game.Score);
  game.InGame = false;
}

}  // namespace tarvel
