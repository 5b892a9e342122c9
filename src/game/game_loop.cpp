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

namespace tarvel {

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 21;
constexpr double kSideRepeat = 0.1;
constexpr double kRotateRepeat = 0.2;
constexpr double kFallLimit = 11.9;
constexpr double kLowestTopRow = 12.0;

enum class FrameOutcome { Goes, Ends };

int32_t PieceColumn(const Game& game) {
  return RoundEven(game.FallingPiece.Column);
}

// The field cell in the column at the piece's k-th row (0 top to 2 bottom).
int32_t CellBeside(const Game& game, int32_t column, int k) {
  return game.Board[column][RoundEven(game.FallingPiece.TopRow + k)];
}

bool SideFree(const Game& game, int32_t column) {
  return CellBeside(game, column, 0) == 0 && CellBeside(game, column, 1) == 0 &&
         CellBeside(game, column, 2) == 0;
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
    PutImage(0, 0, Pictures.BackgroundImage, PutMode::Blend, 50);
    DrawText(mouse.x + 40, mouse.y + 10, "Game Paused! Press P to Continue!", Font24, 1,
             kTextMasked);
    PutImage(mouse.x, mouse.y, Pictures.PointerImage, PutMode::Masked, 0);
    if (IsCloseRequest(key) || KeyHeld(kKeyEsc)) Quit(Release::All);
    SleepMs(10);
    if (KeyHeld(kKeyP)) break;
  }
  WaitForKeyRelease(kKeyP);
}

// The failure screens draw their text under the lock, so it shows only after the wait.
void MessageScreen(Game& game, const ModeMessage& message) {
  BeginScreen();
  PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
  PlayBombAnimation(game, kFiveBombs, 0, 0);
  PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
  if (message.endsGame) {
    LockScreen();
    PutImage(0, 0, Pictures.BackgroundImage, PutMode::Masked, 0);
  }
  DrawText(100, 200, message.text, NormalFont, 1, kTextMasked);
  DrawText(100, 240, "Press space to continue", Font24, 1, kTextMasked);
  SleepMs(message.waitMs);
  FlushKeys(10);
  UnlockScreen();
  while (!KeyHeld(kKeySpace) && !KeyHeld(kKeyEsc)) {
    if (CloseRequested()) Quit(Release::All);
    SleepMs(10);
  }
  SleepMs(1000);
}

void LevelUp(Game& game, const ModeMessage& message) {
  MessageScreen(game, message);
  BeginScreen();  // play begins again: what was pressed for the message is not a move
  ++game.Level;
  ResetGame(game);
  ClearScreen();
}

bool GoalMet(const Game& game, LevelGoal goal) {
  if (goal == LevelGoal::Explodes) return game.Explodes >= game.Level;
  return game.Score >= (game.LevelBonus + 500) * game.Level;
}

FrameOutcome ApplyModeRule(Game& game, const ModeRule& rule) {
  const bool met = GoalMet(game, rule.goal);
  if (rule.deadlineSeconds == 0) {
    if (!met) return FrameOutcome::Goes;
  } else {
    if (game.ElapsedSeconds < game.Level * rule.deadlineSeconds) return FrameOutcome::Goes;
    if (!met) {
      MessageScreen(game, rule.failure);
      return FrameOutcome::Ends;
    }
  }
  game.LevelBonus += rule.bonusStep;
  LevelUp(game, rule.levelUp);
  return FrameOutcome::Goes;
}

// The repeat timer restarts even when the move is refused. Both keys are read
// every frame, so a tap at the field's edge is used up there.
void SideMoves(Game& game) {
  bool right = KeyHeld(kKeyRight);
  bool left = KeyHeld(kKeyLeft);
  if (PieceColumn(game) < 7 && right && Clock() - game.LastSideMove > kSideRepeat) {
    game.LastSideMove = Clock();
    if (SideFree(game, PieceColumn(game) + 1)) game.FallingPiece.Column += 1;
  }
  if (PieceColumn(game) > 1 && left && Clock() - game.LastSideMove > kSideRepeat) {
    game.LastSideMove = Clock();
    if (SideFree(game, PieceColumn(game) - 1)) game.FallingPiece.Column -= 1;
  }
}

// Returns whether the rotation was taken; a Reverse that is neither switch
// value leaves the cells as they are.
bool Rotate(Game& game) {
  if (!KeyHeld(kKeyUp) || Clock() - game.LastRotate <= kRotateRepeat) return false;
  game.LastRotate = Clock();
  auto& cells = game.FallingPiece.Cells;
  if (game.Settings.Reverse == 0) {
    cells = {cells[1], cells[2], cells[0]};
  } else if (game.Settings.Reverse == -1) {
    cells = {cells[2], cells[0], cells[1]};
  }
  SleepMs(10);
  return true;
}

void SpeedUp(Game& game) {
  Piece& piece = game.FallingPiece;
  if (KeyHeld(kKeyDown) && game.FallStep < 0.9 && piece.TopRow - game.FallStep < 11 &&
      game.Board[PieceColumn(game)][RoundEven(game.FallStep + piece.TopRow)] == 0) {
    game.FallStep += 0.1;
  }
}

void ComeToRest(Game& game) {
  game.PieceFalling = false;
  PlayLandingSound(game.Settings);
}

// A FallStep of exactly 1.0 neither falls nor rests until the cell below fills.
void Fall(Game& game) {
  Piece& piece = game.FallingPiece;
  if (CellBeside(game, PieceColumn(game), 3) != 0) return ComeToRest(game);
  if (piece.TopRow < kFallLimit && game.FallStep < 1.0) {
    piece.TopRow += game.FallStep;
    if (piece.TopRow > kLowestTopRow) piece.TopRow = kLowestTopRow;
  } else if (piece.TopRow >= kFallLimit) {
    ComeToRest(game);
  }
}

FrameOutcome FallingFrame(Game& game, const ModeRule& rule, const MouseReport& mouse) {
  if (KeyHeld(kKeyP)) Pause();
  if (game.FallStep > 1.0) game.FallStep = 0.75;
  if (SpawnBlocked(game.Board)) return FrameOutcome::Ends;
  MovePiece(game);
  game.ElapsedSeconds = RoundEven(Clock() - game.GameStartTime);
  DrawGameFrame(game, mouse.x, mouse.y);
  return ApplyModeRule(game, rule);
}

// The 10 ms sleep is always taken, even by a frame already over its budget.
FrameOutcome FrameEnd(const Game& game) {
  SleepMs(10);
  int32_t rest = FrameRestMs(game.FrameStart);
  SleepMs(rest > 1 ? rest : 1);
  if (IsCloseRequest(ReadKey())) Quit(Release::All);
  return KeyHeld(kKeyEsc) ? FrameOutcome::Ends : FrameOutcome::Goes;
}

FrameOutcome Frame(Game& game, const ModeRule& rule) {
  MouseReport mouse = PollMouse();
  game.FrameStart = Clock();
  if (!game.PieceFalling) {
    const Landing landing = LandPiece(game);
    if (landing.gameOver) return FrameOutcome::Ends;
    PlayExplosions(game, landing.finds);
    SpawnPiece(game);
  } else if (FallingFrame(game, rule, mouse) == FrameOutcome::Ends) {
    return FrameOutcome::Ends;
  }
  return FrameEnd(game);
}

}  // namespace

int32_t FrameRestMs(double frameStart) {
  return RoundEven(kFrameBudgetMs - (Clock() - frameStart) * 1000);
}

void MovePiece(Game& game) {
  SideMoves(game);
  if (!Rotate(game)) SpeedUp(game);
  Fall(game);
}

void RunGame(Game& game, GameMode gameMode) {
  const ModeRow& mode = ModeOf(gameMode);
  BeginGameRecording(game, gameMode);
  ClearScreen();
  PlayMusic(game.Settings, mode.music);
  game.InGame = true;
  BeginScreen();
  game.GameStartTime = Clock();
  while (Frame(game, mode.rule) == FrameOutcome::Goes) {
  }
  FlushKeys(10);
  ShowResults(game);
}

}  // namespace tarvel
