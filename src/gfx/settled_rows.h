// A screen drawn outside the lock may blend the same full-screen picture over
// itself every pass (the pause screen trails its message this way). Row by
// row the blend comes to a point where it changes nothing; such a row is left
// alone until something else writes it or the picture changes.
#pragma once

#include "gfx/blit_op.h"

namespace tarvel {

// Draws a blit that covers the whole screen into frame, skipping the rows
// where the same blit last changed nothing; returns the rows it changed
// (y0 >= y1 for none).
Rect BlitUnsettledRows(const BlitOp& op, Pixel* frame);
// Rows y0..y1 (inclusive) were written by something else.
void UnsettleRows(int y0, int y1);
// The screen was written in a way that marks no rows (a frame under the lock).
void UnsettleAllRows();

}  // namespace tarvel
