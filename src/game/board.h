// The landing step that resolves the field after each piece comes to rest,
// and the rules it is made of.
#pragma once

#include "game/game.h"

namespace tarvel {

// Empties the field and drops the piece; outside a game also starts the
// score, level and counters afresh.
void ResetGame(Game& game);
// Writes the resting piece, tests for the end of the game, resolves the field
// in five passes and spawns the next piece. Returns true when the game is over.
bool LandPiece(Game& game);

// One resolution pass's searches; each find scores and animates at once.
void FindRuns(Game& game);
void FindStreaks(Game& game);
// The game is over once a cell of row 0 or the spawn cell (4, 1) is filled.
bool SpawnBlocked(const BoardGrid& board);
// Whether the cell lies in the field proper, not its border.
bool InField(int column, int row);
// Negates a positive cell; empty and marked cells stay as they are.
void MarkCell(BoardGrid& board, int column, int row);

}  // namespace tarvel
