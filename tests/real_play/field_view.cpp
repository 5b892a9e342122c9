/*
 * Finds numbers in a screenshot by comparing 20 x 20 blocks with the tile sheet: first at every
 * grid place, then at the heights between grid rows, for the falling piece. Cells count from 1, so
 * column 1, row 1 is at (150, 150).
 */
#include "real_play/field_view.h"

namespace tarvel {

namespace {

constexpr int kTile = 20;

int CellX(int column) {
  return kTile * column + 130;
}
int CellY(int row) {
  return kTile * row + 130;
}

}  // namespace

int TileReader::TileAt(const Picture& shot, int x, int y) const {
  for (int value = 1; value <= 7; ++value) {
    bool same = true;
    for (int ty = 0; same && ty < kTile; ++ty) {
      for (int tx = 0; same && tx < kTile; ++tx)
        same = shot.At(x + tx, y + ty) == sheet_.At((value - 1) * kTile + tx, ty);
    }
    if (same) return value;
  }
  return 0;
}

FieldView TileReader::Read(const Picture& shot) const {
  FieldView view;
  for (int c = 1; c <= kFieldColumns; ++c) {
    for (int r = 1; r <= kFieldRows; ++r)
      view.cells[c][r] = TileAt(shot, CellX(c), CellY(r));
  }
  // Off the grid only the falling piece can stand: three tiles one above another.
  for (int c = 1; c <= kFieldColumns && !view.piece; ++c) {
    for (int y = CellY(1); y + 3 * kTile <= CellY(kFieldRows + 1); ++y) {
      // On a grid row three landed cells would look like a piece, so y = 150 is skipped and 151 to
      // 169 are tried.
      if ((y - CellY(0)) % kTile == 0) continue;
      FallingView piece{c, y, {TileAt(shot, CellX(c), y), 0, 0}};
      if (!piece.cells[0]) continue;
      piece.cells[1] = TileAt(shot, CellX(c), y + kTile);
      piece.cells[2] = TileAt(shot, CellX(c), y + 2 * kTile);
      if (piece.cells[1] && piece.cells[2]) {
        view.piece = piece;
        // Leaves only the scan of heights; the outer loop's test of view.piece ends the search.
        break;
      }
    }
  }
  return view;
}

}  // namespace tarvel
