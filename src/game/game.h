// The state a game plays on, in one value: the field, the piece, the counters
// and level, the repeat timers, the game clocks, the scroll and mascot, the
// random generator, the remarks and the settings in force. The screens get it
// by reference; much of it carries over from one game and visit to the next
// (the scroll, the mascot, the repeat timers, the one random stream), so it
// lives as long as the program and is reset only where the rules say.
//
// Its fields are listed once, in game/game_fields.h: that list makes the
// replay snapshot, the script runner's state and digest lines and equality.
#pragma once

#include <array>
#include <cstdint>

#include "core/random.h"
#include "store/rants.h"
#include "store/settings.h"

namespace tarvel {

constexpr int kFieldColumns = 7;
constexpr int kFieldRows = 14;

// Indexed [column][row]: the field is columns 1 to 7 and rows 1 to 14 (row 14
// the floor), inside a border of empty cells that the line searches read but never
// fill. A cell holds 0 (empty), 1 to 7, or a negated number while marked.
using BoardGrid = std::array<std::array<int32_t, kFieldRows + 2>, kFieldColumns + 2>;

struct Piece {
  double Column = 4.0;             // always a whole column, 1 to 7
  double TopRow = 1.0;             // the row of the top cell; falls by fractions
  std::array<int32_t, 3> Cells{};  // top to bottom
};

struct Game {
  // Every piece and every remark comes from this one stream, so play is fixed by the seed.
  RandomState Rng;
  GameSettings Settings;  // read by every screen; the options screen edits it
  Remarks Rants;
  int32_t ScrollX = 0;    // the background's offset, 0 to 620
  int32_t BoomFrame = 0;  // the mascot's picture, 1 to 3 in use
  int32_t BoomTick = 0;   // the mascot's tick counter, 1 to 21
  int32_t RantIdx = 1;    // the remark shown next, 1 to RantCount
  // Clock readings of the last sideways-move test and rotation; they carry over
  // from one game to the next, so the first move of a game may wait.
  double LastSideMove = 0;
  double LastRotate = 0;
  double GameStartTime = 0;  // the clock when the game began; level-ups and pauses leave it
  // The clock at the start of the current frame; the bomb animation shares it,
  // so the frame after a bomb sleeps only the minimum.
  double FrameStart = 0;
  // Whole seconds of play (rounded ties to even), shown by the HUD and the
  // results and compared by the timed modes.
  int32_t ElapsedSeconds = 0;
  BoardGrid Board{};
  Piece FallingPiece;
  // Whether FallingPiece holds a piece to write: none at the start of a game or
  // after a level-up, when the first landing step only resolves and spawns.
  bool PieceInPlay = false;
  bool PieceFalling = false;  // the landing step is due when false
  bool InGame = false;        // from the start of a game until its results are over
  double FallStep = 0;        // rows the piece falls per frame
  int32_t Score = 0;
  int32_t Level = 1;
  int32_t LevelBonus = 0;
  int32_t Explodes = 0;  // runs and streaks found in this game

  bool operator==(const Game& other) const;
};

}  // namespace tarvel
