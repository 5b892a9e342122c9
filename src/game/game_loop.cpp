#include "game/game_loop.h"

#include <string>

#include "core/clock.h"
#include "core/rounding.h"
#include "game/animations.h"
#include "game/board.h"
#include "game/game_screen.h"
#include "game/replay_session.h"
#include "game/results.h"
#include "game/shutdown.h"
#include "gfx/assets.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "platform/keys.h"
#include "sound/sound.h"
#include "store/settings.h"

namespace tarvel {

int32_t ElapsedSeconds = 0;
double GameStartTime = 0;
double FrameStart = 0;
double LastSideMove = 0;
double LastRotate = 0;

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 21;
constexpr double kSideRepeat = 0.1;
constexpr double kRotateRepeat = 0.2;
constexpr double kFallLimit = 11.9;
constexpr double kLowestTopRow = 12.0;

enum class FrameOutcome { Goes, Ends };

int32_t PieceColumn() {
  return RoundEven(FallingPiece.Column);
}

// The field cell in the column at the piece's k-th row (0 top to 2 bottom).
int32_t CellBeside(int32_t column, int k) {
  return Board[column][RoundEven(FallingPiece.TopRow + k)];
}

bool SideFree(int32_t column) {
  return CellBeside(column, 0) == 0 && CellBeside(column, 1) == 0 && CellBeside(column, 2) == 0;
}

void WaitForKeyRelease(int32_t scancode) {
  while (KeyHeld(scancode))
    SleepMs(100);
}

// Drawn without the lock: each frame blends the background a little further
// over the last, so the message trails behind the pointer.
void Pause() {
  WaitForKeyRelease(kKeyP);
  for (;;) {
    MouseReport mouse = PollMouse();
    std::string key = ReadKey();
    PutImage(0, 0, BackgroundImage, PutMode::Blend, 50);
    DrawText(mouse.x + 40, mouse.y + 10, "Game Paused! Press P to Continue!", Font24, 1,
             kTextMasked);
    PutImage(mouse.x, mouse.y, PointerImage, PutMode::Masked, 0);
    if (IsCloseRequest(key) || KeyHeld(kKeyEsc)) QuitProgram();
    SleepMs(10);
    if (KeyHeld(kKeyP)) break;
  }
  WaitForKeyRelease(kKeyP);
}

// The failure screens draw their text under the lock, so it shows only after the wait.
void MessageScreen(const std::string& text, double waitMs, bool failure) {
  BeginScreen();
  PutImage(0, 0, BackgroundImage, PutMode::Masked, 0);
  PlayBombAnimation(kFiveBombs, 0, 0);
  PutImage(0, 0, BackgroundImage, PutMode::Masked, 0);
  if (failure) {
    LockScreen();
    PutImage(0, 0, BackgroundImage, PutMode::Masked, 0);
  }
  DrawText(100, 200, text, NormalFont, 1, kTextMasked);
  DrawText(100, 240, "Press space to continue", Font24, 1, kTextMasked);
  SleepMs(waitMs);
  FlushKeys(10);
  UnlockScreen();
  while (!KeyHeld(kKeySpace) && !KeyHeld(kKeyEsc)) {
    if (CloseRequested()) QuitProgram();
    SleepMs(10);
  }
  SleepMs(1000);
}

void LevelUp(double waitMs) {
  MessageScreen("LEVEL UP!", waitMs, false);
  BeginScreen();  // play begins again: what was pressed for the message is not a move
  ++Level;
  ResetGame();
  ClearScreen();
}

FrameOutcome ApplyModeRule(GameMode gameMode) {
  const int32_t threshold = (LevelBonus + 500) * Level;
  if (gameMode == GameMode::Arcade && Score >= threshold) {
    LevelBonus += 50;
    LevelUp(500);
  } else if (gameMode == GameMode::TimeTrial && ElapsedSeconds >= Level * 60) {
    if (Score < threshold) {
      MessageScreen("TIME OVER!", 500, true);
      return FrameOutcome::Ends;
    }
    LevelBonus += 50;
    LevelUp(500);
  } else if (gameMode == GameMode::Challenge && ElapsedSeconds >= Level * 120) {
    if (Explodes < Level) {
      MessageScreen("YOU FAILED!", 1000, true);
      return FrameOutcome::Ends;
    }
    LevelUp(1000);
  }
  return FrameOutcome::Goes;
}

// The repeat timer restarts even when the move is refused. Both keys are read
// every frame, so a tap at the field's edge is used up there.
void SideMoves() {
  bool right = KeyHeld(kKeyRight);
  bool left = KeyHeld(kKeyLeft);
  if (PieceColumn() < 7 && right && Clock() - LastSideMove > kSideRepeat) {
    LastSideMove = Clock();
    if (SideFree(PieceColumn() + 1)) FallingPiece.Column += 1;
  }
  if (PieceColumn() > 1 && left && Clock() - LastSideMove > kSideRepeat) {
    LastSideMove = Clock();
    if (SideFree(PieceColumn() - 1)) FallingPiece.Column -= 1;
  }
}

// Returns whether the rotation was taken; a Reverse that is neither switch
// value leaves the cells as they are.
bool Rotate() {
  if (!KeyHeld(kKeyUp) || Clock() - LastRotate <= kRotateRepeat) return false;
  LastRotate = Clock();
  auto& cells = FallingPiece.Cells;
  if (Settings.Reverse == 0) {
    cells = {cells[1], cells[2], cells[0]};
  } else if (Settings.Reverse == -1) {
    cells = {cells[2], cells[0], cells[1]};
  }
  SleepMs(10);
  return true;
}

void SpeedUp() {
  if (KeyHeld(kKeyDown) && FallStep < 0.9 && FallingPiece.TopRow - FallStep < 11 &&
      Board[PieceColumn()][RoundEven(FallStep + FallingPiece.TopRow)] == 0) {
    FallStep += 0.1;
  }
}

void ComeToRest() {
  PieceFalling = false;
  PlayLandingSound();
}

// A FallStep of exactly 1.0 neither falls nor rests until the cell below fills.
void Fall() {
  if (CellBeside(PieceColumn(), 3) != 0) return ComeToRest();
  if (FallingPiece.TopRow < kFallLimit && FallStep < 1.0) {
    FallingPiece.TopRow += FallStep;
    if (FallingPiece.TopRow > kLowestTopRow) FallingPiece.TopRow = kLowestTopRow;
  } else if (FallingPiece.TopRow >= kFallLimit) {
    ComeToRest();
  }
}

FrameOutcome FallingFrame(GameMode gameMode, const MouseReport& mouse) {
  if (KeyHeld(kKeyP)) Pause();
  if (FallStep > 1.0) FallStep = 0.75;
  if (SpawnBlocked()) return FrameOutcome::Ends;
  MovePiece();
  ElapsedSeconds = RoundEven(Clock() - GameStartTime);
  DrawGameFrame(mouse.x, mouse.y);
  return ApplyModeRule(gameMode);
}

// The 10 ms sleep is always taken, even by a frame already over its budget.
FrameOutcome FrameEnd() {
  SleepMs(10);
  int32_t rest = RoundEven(kFrameBudgetMs - (Clock() - FrameStart) * 1000);
  SleepMs(rest > 1 ? rest : 1);
  if (IsCloseRequest(ReadKey())) QuitProgram();
  return KeyHeld(kKeyEsc) ? FrameOutcome::Ends : FrameOutcome::Goes;
}

FrameOutcome Frame(GameMode gameMode) {
  MouseReport mouse = PollMouse();
  FrameStart = Clock();
  if (!PieceFalling) {
    if (LandPiece()) return FrameOutcome::Ends;
  } else if (FallingFrame(gameMode, mouse) == FrameOutcome::Ends) {
    return FrameOutcome::Ends;
  }
  return FrameEnd();
}

}  // namespace

void MovePiece() {
  SideMoves();
  if (!Rotate()) SpeedUp();
  Fall();
}

void RunGame(GameMode gameMode) {
  BeginGameRecording(gameMode);
  ClearScreen();
  PlayGameMusic();
  InGame = true;
  BeginScreen();
  GameStartTime = Clock();
  while (Frame(gameMode) == FrameOutcome::Goes) {
  }
  FlushKeys(10);
  ShowResults();
}

}  // namespace tarvel
