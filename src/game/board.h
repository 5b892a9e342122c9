// The playing field, the falling piece and the counters of one game, and the
// landing step that resolves the field after each piece comes to rest.
#pragma once

#include <array>
#include <cstdint>

namespace tarvel {

constexpr int kFieldColumns = 7;
constexpr int kFieldRows = 14;

// Indexed [column][row]: the field is columns 1 to 7 and rows 1 to 14 (row 14
// the floor), inside a border of empty cells that the line searches read but never
// fill. A cell holds 0 (empty), 1 to 7, or a negated number while marked.
using BoardGrid = std::array<std::array<int32_t, kFieldRows + 2>, kFieldColumns + 2>;
extern BoardGrid Board;

struct Piece {
  double Column = 4.0;             // always a whole column, 1 to 7
  double TopRow = 1.0;             // the row of the top cell; falls by fractions
  std::array<int32_t, 3> Cells{};  // top to bottom
};
extern Piece FallingPiece;
// Whether FallingPiece holds a piece to write: none at the start of a game or
// after a level-up, when the first landing step only resolves and spawns.
extern bool PieceInPlay;

extern bool PieceFalling;  // the landing step is due when false
extern double FallStep;    // rows the piece falls per frame
extern int32_t Score;
extern int32_t Level;
extern int32_t LevelBonus;
extern int32_t Explodes;  // runs and streaks found in this game
extern bool InGame;       // from the start of a game until its results are over

// Empties the field and drops the piece; outside a game also starts the
// score, level and counters afresh.
void ResetGame();
// Writes the resting piece, tests for the end of the game, resolves the field
// in five passes and spawns the next piece. Returns true when the game is over.
bool LandPiece();

// One resolution pass's searches; each find scores and animates at once.
void FindRuns();
void FindStreaks();
// The game is over once a cell of row 0 or the spawn cell (4, 1) is filled.
bool SpawnBlocked();
// Whether the cell lies in the field proper, not its border.
bool InField(int column, int row);
// Negates a positive cell; empty and marked cells stay as they are.
void MarkCell(int column, int row);

}  // namespace tarvel
