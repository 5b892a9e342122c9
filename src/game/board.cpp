#include "game/board.h"

#include <cstdlib>

#include "core/random.h"
#include "core/rounding.h"

namespace tarvel {

namespace {

constexpr int kPasses = 5;

// Each row is rounded by itself, ties to even: a TopRow of 10.5 writes rows
// 10, 12 and 12.
void WritePiece(Game& game) {
  const Piece& piece = game.FallingPiece;
  int column = RoundEven(piece.Column);
  for (int k = 0; k < 3; ++k) {
    int row = RoundEven(piece.TopRow + k);
    if (InField(column, row)) game.Board[column][row] = piece.Cells[k];
  }
}

void RemoveMarked(BoardGrid& board) {
  for (int c = 1; c <= kFieldColumns; ++c) {
    for (int r = 1; r <= kFieldRows; ++r) {
      if (board[c][r] < 0) board[c][r] = 0;
    }
  }
}

// One walk down each column closes every gap, keeping the cells' order.
void ApplyGravity(BoardGrid& board) {
  for (int c = 1; c <= kFieldColumns; ++c) {
    for (int r = 1; r <= kFieldRows; ++r) {
      if (board[c][r] != 0 || board[c][r - 1] == 0) continue;
      for (int f = r; f >= 1; --f) {
        if (board[c][f] == 0) {
          board[c][f] = board[c][f - 1];
          board[c][f - 1] = 0;
        }
      }
    }
  }
}

// A fall speed below zero, which only a hand-edited settings file holds, would
// lift the piece out of the top of the field; the piece starts at rest instead.
double StartingStep(const GameSettings& settings) {
  return settings.FallSpeed > 0 ? settings.FallSpeed : 0.0;
}

}  // namespace

void SpawnPiece(Game& game) {
  game.FallingPiece.Column = 4.0;
  game.FallingPiece.TopRow = 1.0;
  game.FallStep = StartingStep(game.Settings);
  for (int32_t& cell : game.FallingPiece.Cells)
    cell = RandomInt(game.Rng, 7);
  game.PieceInPlay = true;
  game.PieceFalling = true;
}

bool SpawnBlocked(const BoardGrid& board) {
  for (int c = 1; c <= kFieldColumns; ++c) {
    if (board[c][0] != 0) return true;
  }
  return board[4][1] != 0;
}

void MarkCell(BoardGrid& board, int column, int row) {
  if (board[column][row] > 0) board[column][row] = -board[column][row];
}

bool InField(int column, int row) {
  return column >= 1 && column <= kFieldColumns && row >= 1 && row <= kFieldRows;
}

void ResetGame(Game& game) {
  game.PieceFalling = false;
  game.PieceInPlay = false;
  for (auto& column : game.Board)
    column.fill(0);
  game.FallStep = StartingStep(game.Settings);
  if (!game.InGame) {
    game.Level = 1;
    game.Score = 0;
    game.Explodes = 0;
    game.LevelBonus = 0;
  }
}

Landing LandPiece(Game& game) {
  Landing landing;
  if (game.PieceInPlay) {
    WritePiece(game);
    game.PieceInPlay = false;
  }
  landing.gameOver = SpawnBlocked(game.Board);
  if (landing.gameOver) return landing;
  for (int pass = 0; pass < kPasses; ++pass) {
    FindRuns(game, landing.finds);
    FindStreaks(game, landing.finds);
    RemoveMarked(game.Board);
    ApplyGravity(game.Board);
  }
  return landing;
}

}  // namespace tarvel
