#include "game/animations.h"

#include "core/clock.h"
#include "game/game_loop.h"
#include "gfx/assets.h"
#include "gfx/screen.h"
#include "sound/sound.h"

namespace tarvel {

namespace {

constexpr Pixel kFlashColour = 0xFFFFFF00;
// Where a run's bomb stands, in columns, from the place its find gives.
constexpr double kBombOffset = -1.5;

void DrawBombFrame(int f, double offset, int column, int row) {
  LockScreen();
  if (offset == kFiveBombs) {
    PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
    for (int x : {20, 130, 260, 390, 520})
      PutImage(x, 100, Pictures.BombImages[f], PutMode::Masked, 0);
  } else {
    PutImage((column + offset) * 20 + 80, row * 20 - 100, Pictures.BombImages[f], PutMode::Masked,
             0);
  }
  UnlockScreen();
}

}  // namespace

void PlayBombAnimation(Game& game, double offset, int column, int row) {
  for (int f = 1; f <= 14; ++f) {
    game.FrameStart = Clock();
    DrawBombFrame(f, offset, column, row);
    SleepMs(10);
    // Twice the rest of a game frame: the bomb runs at about half the frame rate.
    int32_t rest = FrameRestMs(game.FrameStart);
    SleepMs(rest > 1 ? 2.0 * rest : 1);
  }
  PlayExplosionSound(game.Settings);
  ClearScreen();
  FloodFill(0, 0, kFlashColour);
  SleepMs(200);
}

void PlayBurstAnimation(int x, int y) {
  // Drawn without the lock, so each picture shows by itself.
  for (int f = 1; f <= 15; ++f) {
    SleepMs(1);
    if (f <= 14) PutImage(x + 55, y + 55, Pictures.ExplodeImages[f], PutMode::Masked, 0);
  }
  SleepMs(10);
}

void PlayExplosions(Game& game, const Finds& finds) {
  for (const Find& find : finds) {
    if (find.kind == FindKind::Run) {
      PlayBombAnimation(game, kBombOffset, find.place.column, find.place.row);
    } else {
      PlayBurstAnimation(20 * find.place.column, 20 * find.place.row);
    }
  }
}

}  // namespace tarvel
