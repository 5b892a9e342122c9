/*
 * Composes one frame of play between LockScreen and UnlockScreen, back to front, with the pointer
 * last so nothing covers it. Drawing also moves the game's state on: the scroll, the mascot's
 * frame and tick, and the next remark. That remark is picked with the game's own random state, so
 * an extra or skipped frame changes the numbers drawn from it afterwards.
 */
#include "game/game_screen.h"

#include "core/number_text.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"

namespace tarvel {

namespace {

constexpr int32_t kScrollWrap = 620;
constexpr double kMascotX = 300;
constexpr double kMascotY = 350;

void DrawBackground(const Game& game) {
  const bool blend = game.Settings.Alpha == -1;
  const PutMode mode = blend ? PutMode::Blend : PutMode::Masked;
  if (game.Settings.Background == -1) {
    // Two copies one wrap apart keep the picture whole while it scrolls: at ScrollX 100 they start
    // at -520 and 100.
    PutImage(game.ScrollX - kScrollWrap, 0, Pictures.BackgroundImage, mode, 50);
    PutImage(game.ScrollX, 0, Pictures.BackgroundImage, mode, 50);
  } else if (game.Settings.Background == 0) {
    ClearScreen();
  }
  PutImage(145, 145, Pictures.PanelImage, mode, 100);
}

void DrawField(const BoardGrid& board) {
  for (int r = 1; r <= kFieldRows; ++r) {
    for (int c = 1; c <= kFieldColumns; ++c) {
      const int32_t cell = board[c][r];
      // Empty cells and the negative values a board may hold are passed over, which also keeps the
      // index inside the pictures.
      if (cell >= 1 && cell <= 7) {
        PutImage(20 * c + 130, 20 * r + 130, Pictures.CellImages[cell], PutMode::Masked, 0);
      }
    }
  }
}

// The rows keep the piece's fraction; the screen layer rounds them to pixels.
void DrawPiece(const Piece& piece) {
  const double x = 20 * piece.Column + 130;
  const double y = 20 * piece.TopRow + 130;
  for (int k = 0; k < 3; ++k) {
    PutImage(x, y + 20 * k, Pictures.CellImages[piece.Cells[k]], PutMode::Masked, 0);
  }
}

void DrawHud(const Game& game) {
  DrawText(300, 150, "Score : " + IntText(game.Score), Font24, 1, kTextMasked);
  DrawText(300, 190, "Time : " + IntText(game.ElapsedSeconds), Font24, 1, kTextMasked);
  DrawText(300, 280, "Explodes : " + IntText(game.Explodes), Font24, 1, kTextMasked);
}

// BoomTick cycles 1 to 21 and reaches 10 once in every 21 ticks.
bool TickReachesTen(Game& game) {
  game.BoomTick = game.BoomTick % 21 + 1;
  return game.BoomTick == 10;
}

int32_t MascotStage(const Piece& piece) {
  // The picture changes as the piece sinks: a TopRow of 6.9 gives 1, 7 gives 2 and 9 gives 3.
  if (piece.TopRow < 7) return 1;
  return piece.TopRow < 9 ? 2 : 3;
}

}  // namespace

void DrawMascot(Game& game) {
  int32_t& frame = game.BoomFrame;
  const int32_t m = game.ElapsedSeconds % 30;
  // Each 30 seconds split into talking (0 to 2), turning back (3 to 5) and watching the piece (6
  // to 29).
  if (m >= 3 && m <= 5) {
    if (frame > 1 && TickReachesTen(game)) --frame;
    PutImage(kMascotX, kMascotY, Pictures.BoomTurnImages[frame], PutMode::Masked, 0);
  } else if (m < 3 && game.ElapsedSeconds / 60.0 < game.Level) {
    if (frame < 3) {
      // Below 3 this only climbs, one step per 21 ticks; the remark shows once frame 3 is reached.
      if (TickReachesTen(game)) frame = frame % 3 + 1;
      if (frame == 0) frame = 1;
    } else {
      DrawText(360, 330, game.Rants.RantList[game.RantIdx], Font24, 1, kTextMasked);
    }
    PutImage(kMascotX, kMascotY, Pictures.BoomTurnImages[frame], PutMode::Masked, 0);
  } else if (m > 5) {
    if (TickReachesTen(game)) frame = frame % 2 + 1;
    if (frame == 0) frame = 1;
    // A BoomFrame of 3 left over from talking finds the null slot and draws nothing.
    const Image& picture = Pictures.BoomImages[MascotStage(game.FallingPiece)][frame];
    PutImage(kMascotX, kMascotY, picture, PutMode::Masked, 0);
    // Picked anew on every watching frame, so the remark spoken next is the last one picked before
    // the talking starts.
    game.RantIdx = 1 + static_cast<int32_t>(game.Rants.RantCount * Random(game.Rng));
  }
}

void DrawGameFrame(Game& game, int32_t x, int32_t y) {
  // Runs 0 to 620 and then starts again at 0.
  if (++game.ScrollX > kScrollWrap) game.ScrollX = 0;
  LockScreen();
  DrawBackground(game);
  DrawField(game.Board);
  DrawPiece(game.FallingPiece);
  DrawHud(game);
  DrawMascot(game);
  PutImage(x, y, Pictures.PointerImage, PutMode::Masked, 0);
  UnlockScreen();
}

}  // namespace tarvel
