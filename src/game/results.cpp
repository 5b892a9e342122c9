/*
 * Draws the game-over picture with the game's figures, waits for Escape, then runs the high score
 * screen and marks the game over.
 */
#include "game/results.h"

#include "core/number_text.h"
#include "game/board.h"
#include "game/game_loop.h"
#include "game/high_score_screen.h"
#include "game/shutdown.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "platform/keys.h"

namespace tarvel {

namespace {

// The lines stand 10 pixels apart whatever the font's height.
void DrawResults() {
  ClearScreen();
  LockScreen();
  PutImage(0, 0, BackgroundImage, PutMode::Masked, 0);
  PutImage(100, 100, GameOverImage, PutMode::Masked, 0);
  DrawText(100, 280, "Score : " + IntText(Score), Font24, 1, kTextMasked);
  DrawText(100, 290, "Time : " + IntText(ElapsedSeconds) + " seconds", Font24, 1, kTextMasked);
  DrawText(100, 300, "Explosions : " + IntText(Explodes), Font24, 1, kTextMasked);
  DrawText(100, 310, "Press Escape to continue", Font24, 1, kTextMasked);
  UnlockScreen();
}

}  // namespace

void ShowResults() {
  BeginScreen();
  DrawResults();
  SleepMs(500);
  // Each pass takes one entry from the key buffer to notice a close request, while Escape is
  // tested by whether it is held.
  do {
    SleepMs(10);
    if (IsCloseRequest(ReadKey())) QuitProgram();
  } while (!KeyHeld(kKeyEsc));
  FlushKeys(10);
  RunHighScoreScreen(Score);
  // Reached only once the high score screen returns; closing the window there ends the program
  // first.
  InGame = false;
}

}  // namespace tarvel
