/*
 * Draws one falling frame back to front under the screen lock, so the pointer ends on top. It
 * reads the board, the piece and the counters without changing them; only the scroll, the mascot's
 * state and the random stream move on. The mascot follows a 30-second cycle of ElapsedSeconds:
 * BoomFrame climbs to 3 and a remark shows in seconds 0 to 2, it counts back to 1 in 3 to 5, and
 * alternates between 1 and 2 after that.
 */
#include "game/game_screen.h"

#include "core/number_text.h"
#include "core/random.h"
#include "game/board.h"
#include "game/game_loop.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "store/rants.h"
#include "store/settings.h"

namespace tarvel {

int32_t ScrollX = 0;
int32_t BoomFrame = 0;
int32_t BoomTick = 0;
int32_t RantIdx = 1;

namespace {

constexpr int32_t kScrollWrap = 620;
constexpr double kMascotX = 300;
constexpr double kMascotY = 350;

void DrawBackground() {
  const bool blend = Settings.Alpha == -1;
  const PutMode mode = blend ? PutMode::Blend : PutMode::Masked;
  if (Settings.Background == -1) {
    PutImage(ScrollX - kScrollWrap, 0, BackgroundImage, mode, 50);
    PutImage(ScrollX, 0, BackgroundImage, mode, 50);
  } else if (Settings.Background == 0) {
    ClearScreen();
  }
  PutImage(145, 145, PanelImage, mode, 100);
}

void DrawField() {
  for (int r = 1; r <= kFieldRows; ++r) {
    for (int c = 1; c <= kFieldColumns; ++c) {
      const int32_t cell = Board[c][r];
      if (cell >= 1 && cell <= 7) {
        PutImage(20 * c + 130, 20 * r + 130, CellImages[cell], PutMode::Masked, 0);
      }
    }
  }
}

// The rows keep the piece's fraction; the screen layer rounds them to pixels.
void DrawPiece() {
  // Same origin as DrawField: column 4 gives x 210, and a TopRow of 2.5 gives y 180.
  const double x = 20 * FallingPiece.Column + 130;
  const double y = 20 * FallingPiece.TopRow + 130;
  for (int k = 0; k < 3; ++k) {
    PutImage(x, y + 20 * k, CellImages[FallingPiece.Cells[k]], PutMode::Masked, 0);
  }
}

void DrawHud() {
  DrawText(300, 150, "Score : " + IntText(Score), Font24, 1, kTextMasked);
  DrawText(300, 190, "Time : " + IntText(ElapsedSeconds), Font24, 1, kTextMasked);
  DrawText(300, 280, "Explodes : " + IntText(Explodes), Font24, 1, kTextMasked);
}

// BoomTick cycles 1 to 21 and reaches 10 once in every 21 ticks.
bool TickReachesTen() {
  BoomTick = BoomTick % 21 + 1;
  return BoomTick == 10;
}

int32_t MascotStage() {
  if (FallingPiece.TopRow < 7) return 1;
  return FallingPiece.TopRow < 9 ? 2 : 3;
}

}  // namespace

void DrawMascot() {
  // Once ElapsedSeconds reaches 60 times Level, seconds 0 to 2 match no branch and no mascot is
  // drawn.
  const int32_t m = ElapsedSeconds % 30;
  if (m >= 3 && m <= 5) {
    // The tick stands still while BoomFrame is 1, because the && skips the call.
    if (BoomFrame > 1 && TickReachesTen()) --BoomFrame;
    PutImage(kMascotX, kMascotY, BoomTurnImages[BoomFrame], PutMode::Masked, 0);
  } else if (m < 3 && ElapsedSeconds / 60.0 < Level) {
    if (BoomFrame < 3) {
      if (TickReachesTen()) BoomFrame = BoomFrame % 3 + 1;
      if (BoomFrame == 0) BoomFrame = 1;
    } else {
      DrawText(360, 330, RantList[RantIdx], Font24, 1, kTextMasked);
    }
    PutImage(kMascotX, kMascotY, BoomTurnImages[BoomFrame], PutMode::Masked, 0);
  } else if (m > 5) {
    if (TickReachesTen()) BoomFrame = BoomFrame % 2 + 1;
    if (BoomFrame == 0) BoomFrame = 1;
    // A BoomFrame of 3 left over from talking finds the null slot and draws nothing.
    PutImage(kMascotX, kMascotY, BoomImages[MascotStage()][BoomFrame], PutMode::Masked, 0);
    // Each such frame takes a draw from the stream that also deals the pieces, so adding or
    // dropping one changes later pieces. The last index drawn holds through the next remark.
    RantIdx = 1 + static_cast<int32_t>(RantCount * Random());
  }
}

void DrawGameFrame(int32_t x, int32_t y) {
  if (++ScrollX > kScrollWrap) ScrollX = 0;
  LockScreen();
  DrawBackground();
  DrawField();
  DrawPiece();
  DrawHud();
  DrawMascot();
  PutImage(x, y, PointerImage, PutMode::Masked, 0);
  UnlockScreen();
}

}  // namespace tarvel
