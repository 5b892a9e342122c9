// Blits made under the lock wait in a list until the unlock. A screen redraws
// its whole picture every pass; when a pass's list covers the screen first and
// matches the last pass's op for op, only the places where the two lists
// differ are drawn again, and only those rows are offered to the display.
// The list draws into the frame it is handed and tells no one: the one path
// (gfx/screen_access) tells the rest of what it drew.
#pragma once

#include "gfx/blit_op.h"

namespace tarvel {

// Starts collecting the blits of a locked frame.
void BeginBlitList();
// Keeps the blit for the unlock and returns true; false when no list is
// open, or when it is full and the caller is to settle it and draw the blit.
bool DeferBlit(const BlitOp& op);
// Draws what waits into frame, in order, and closes the list, so the rest of
// the frame is drawn as it comes; false when no list was open.
bool SettleBlits(Pixel* frame);
// The screen was written outside the list: the next frame draws in full.
void ForgetLastFrame();
// At the unlock, draws the frame's list into frame and marks the rows it may
// have changed; false when the frame was not collected and nothing was drawn
// (the caller marks all).
bool FinishBlitList(Pixel* frame, RowFlags& changed);

}  // namespace tarvel
