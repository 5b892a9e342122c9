#include "game/board.h"

#include <cstdlib>

#include "core/random.h"
#include "core/rounding.h"
#include "store/settings.h"

namespace tarvel {

BoardGrid Board{};
Piece FallingPiece;
bool PieceInPlay = false;
bool PieceFalling = false;
double FallStep = 0;
int32_t Score = 0;
int32_t Level = 1;
int32_t LevelBonus = 0;
int32_t Explodes = 0;
bool InGame = false;

namespace {

constexpr int kPasses = 5;

// Each row is rounded by itself, ties to even: a TopRow of 10.5 writes rows
// 10, 12 and 12.
void WritePiece() {
  int column = RoundEven(FallingPiece.Column);
  for (int k = 0; k < 3; ++k) {
    int row = RoundEven(FallingPiece.TopRow + k);
    if (InField(column, row)) Board[column][row] = FallingPiece.Cells[k];
  }
}

void RemoveMarked() {
  for (int c = 1; c <= kFieldColumns; ++c) {
    for (int r = 1; r <= kFieldRows; ++r) {
      if (Board[c][r] < 0) Board[c][r] = 0;
    }
  }
}

// One walk down each column closes every gap, keeping the cells' order.
void ApplyGravity() {
  for (int c = 1; c <= kFieldColumns; ++c) {
    for (int r = 1; r <= kFieldRows; ++r) {
      if (Board[c][r] != 0 || Board[c][r - 1] == 0) continue;
      for (int f = r; f >= 1; --f) {
        if (Board[c][f] == 0) {
          Board[c][f] = Board[c][f - 1];
          Board[c][f - 1] = 0;
        }
      }
    }
  }
}

// A fall speed below zero, which only a hand-edited settings file holds, would
// lift the piece out of the top of the field; the piece starts at rest instead.
double StartingStep() {
  return Settings.FallSpeed > 0 ? Settings.FallSpeed : 0.0;
}

void Spawn() {
  FallingPiece.Column = 4.0;
  FallingPiece.TopRow = 1.0;
  FallStep = StartingStep();
  for (int32_t& cell : FallingPiece.Cells)
    cell = RandomInt(7);
  PieceInPlay = true;
  PieceFalling = true;
}

}  // namespace

bool SpawnBlocked() {
  for (int c = 1; c <= kFieldColumns; ++c) {
    if (Board[c][0] != 0) return true;
  }
  return Board[4][1] != 0;
}

void MarkCell(int column, int row) {
  if (Board[column][row] > 0) Board[column][row] = -Board[column][row];
}

bool InField(int column, int row) {
  return column >= 1 && column <= kFieldColumns && row >= 1 && row <= kFieldRows;
}

void ResetGame() {
  PieceFalling = false;
  PieceInPlay = false;
  for (auto& column : Board)
    column.fill(0);
  FallStep = StartingStep();
  if (!InGame) {
    Level = 1;
    Score = 0;
    Explodes = 0;
    LevelBonus = 0;
  }
}

bool LandPiece() {
  if (PieceInPlay) {
    WritePiece();
    PieceInPlay = false;
  }
  if (SpawnBlocked()) return true;
  for (int pass = 0; pass < kPasses; ++pass) {
    FindRuns();
    FindStreaks();
    RemoveMarked();
    ApplyGravity();
  }
  Spawn();
  return false;
}

}  // namespace tarvel
