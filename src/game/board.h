// The landing step that resolves the field after each piece comes to rest,
// and the rules it is made of. The rules only change the game's state and
// say what they found; the play screen shows the explosions.
#pragma once

#include <vector>

#include "game/game.h"

namespace tarvel {

struct FieldCell {
  int column;
  int row;
  bool operator==(const FieldCell&) const = default;
};

enum class FindKind { Run, Streak };

// One line that exploded: its cells in walking order, its points, and where
// its explosion shows (a run's bomb at a column and row, 8 for the diagonals
// and the rows; a streak's burst at its last cell).
struct Find {
  FindKind kind;
  int32_t points;
  std::vector<FieldCell> cells;
  FieldCell place;
  bool operator==(const Find&) const = default;
};
using Finds = std::vector<Find>;

struct Landing {
  bool gameOver = false;
  Finds finds;  // in the order the passes found them
};

// Empties the field and drops the piece; outside a game also starts the
// score, level and counters afresh.
void ResetGame(Game& game);
// Writes the resting piece, tests for the end of the game and resolves the
// field in five passes, scoring each find. The next piece comes from
// SpawnPiece, once the finds have been shown.
Landing LandPiece(Game& game);
// A new piece at the top of column 4, its three cells drawn from the game's
// random stream, falling at the settings' speed.
void SpawnPiece(Game& game);

// One resolution pass's searches; each find scores and is added to finds.
void FindRuns(Game& game, Finds& finds);
void FindStreaks(Game& game, Finds& finds);
// The game is over once a cell of row 0 or the spawn cell (4, 1) is filled.
bool SpawnBlocked(const BoardGrid& board);
// Whether the cell lies in the field proper, not its border.
bool InField(int column, int row);
// Negates a positive cell; empty and marked cells stay as they are.
void MarkCell(BoardGrid& board, int column, int row);

}  // namespace tarvel
