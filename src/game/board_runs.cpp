// Runs: 1 to 7 in order, forwards or backwards, along a diagonal, a column or
// a row. Each find marks the run and its neighbours, scores, and is listed
// with the place of its bomb.
#include <cstdlib>

#include "game/board.h"

namespace tarvel {

namespace {

// The two counters of one line: rising finds 1..7 in walking order, falling
// finds 7..1. Neither is ever set back within a line.
struct RunCounters {
  int rising = 1;
  int falling = 1;
  int risingEnd = 0;  // the row of the cell that brought each counter to 8
  int fallingEnd = 0;

  void See(int number, int row) {
    if (number == rising && ++rising == 8) risingEnd = row;
    if (number == 8 - falling && ++falling == 8) fallingEnd = row;
  }
  int Finds() const { return (rising == 8) + (falling == 8); }
};

// The seven cells of a run, from the cell at t = 1 of its line.
template <typename CellOf>
std::vector<FieldCell> RunCells(CellOf cellOf) {
  std::vector<FieldCell> cells;
  for (int t = 1; t <= 7; ++t)
    cells.push_back(cellOf(t));
  return cells;
}

void Found(Game& game, Finds& finds, int points, std::vector<FieldCell> cells, FieldCell bomb) {
  game.Score += points;
  ++game.Explodes;
  finds.push_back({FindKind::Run, points, std::move(cells), bomb});
}

// Marks the cells of a diagonal line and the cells left and right of them.
template <typename RowOf>
void MarkDiagonal(BoardGrid& board, RowOf rowOf) {
  for (int t = 1; t <= 7; ++t) {
    for (int v = -1; v <= 1; ++v)
      MarkCell(board, t + v, rowOf(t));
  }
}

void FindDiagonalDownRuns(Game& game, Finds& finds) {
  BoardGrid& board = game.Board;
  for (int s = 1; s <= kFieldRows; ++s) {
    auto rowOf = [s](int t) { return s + t - 1; };
    RunCounters counters;
    for (int t = 1; t <= 7; ++t) {
      int r = rowOf(t);
      if (r <= kFieldRows && board[t][r] > 0) counters.See(board[t][r], r);
    }
    for (int i = 0; i < counters.Finds(); ++i) {
      MarkDiagonal(board, rowOf);
      Found(game, finds, 170, RunCells([&](int t) { return FieldCell{t, rowOf(t)}; }), {8, 15});
    }
  }
}

void FindDiagonalUpRuns(Game& game, Finds& finds) {
  BoardGrid& board = game.Board;
  for (int s = 7; s <= kFieldRows; ++s) {
    auto rowOf = [s](int t) { return s - t + 1; };
    RunCounters counters;
    for (int t = 7; t >= 1; --t) {
      if (board[t][rowOf(t)] > 0) counters.See(board[t][rowOf(t)], rowOf(t));
    }
    for (int i = 0; i < counters.Finds(); ++i) {
      MarkDiagonal(board, rowOf);
      Found(game, finds, 200, RunCells([&](int t) { return FieldCell{t, rowOf(t)}; }), {8, 15});
    }
  }
}

// The seven rows ending at `end`, in the column and both its neighbours.
void MarkColumnRun(BoardGrid& board, int c, int end) {
  for (int w = 1; w <= 7; ++w) {
    for (int v = -1; v <= 1; ++v)
      MarkCell(board, c + v, end - w + 1);
  }
}

void FindVerticalRuns(Game& game, Finds& finds) {
  BoardGrid& board = game.Board;
  for (int c = 1; c <= kFieldColumns; ++c) {
    RunCounters counters;
    for (int r = 1; r <= kFieldRows; ++r) {
      if (board[c][r] != 0) counters.See(std::abs(board[c][r]), r);
    }
    for (int end : {counters.risingEnd, counters.fallingEnd}) {
      if (end == 0) continue;
      MarkColumnRun(board, c, end);
      Found(game, finds, 130, RunCells([&](int t) { return FieldCell{c, end - 7 + t}; }), {c, 15});
    }
  }
}

void FindHorizontalRuns(Game& game, Finds& finds) {
  BoardGrid& board = game.Board;
  for (int r = 1; r <= kFieldRows; ++r) {
    RunCounters counters;
    for (int c = 1; c <= kFieldColumns; ++c) {
      if (board[c][r] != 0) counters.See(std::abs(board[c][r]), r);
    }
    for (int i = 0; i < counters.Finds(); ++i) {
      for (int t = 1; t <= 7; ++t) {
        for (int v = -1; v <= 1; ++v)
          MarkCell(board, t, r + v);
      }
      Found(game, finds, 100, RunCells([&](int t) { return FieldCell{t, r}; }), {8, r});
    }
  }
}

}  // namespace

void FindRuns(Game& game, Finds& finds) {
  FindDiagonalDownRuns(game, finds);
  FindDiagonalUpRuns(game, finds);
  FindVerticalRuns(game, finds);
  FindHorizontalRuns(game, finds);
}

}  // namespace tarvel
