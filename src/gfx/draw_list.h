// Blits made under the lock wait in a list until the unlock. A screen redraws
// its whole picture every pass; when a pass's list covers the screen first and
// matches the last pass's op for op, only the places where the two lists
// differ are drawn again, and only those rows are offered to the display.
// The one path (gfx/screen_access) says when a list is collected, from the
// lock to the unlock or to the first call that settles it; the list draws
// into the frame it is handed and tells no one, the one path tells the rest.
#pragma once

#include "gfx/blit_op.h"

namespace tarvel {

// Starts the list of a locked frame.
void BeginBlitList();
// Keeps the blit for the unlock and returns true; false when the list is
// full, and the caller is to settle it and draw the blit.
bool DeferBlit(const BlitOp& op);
// Draws what waits into frame, in order, before anything else looks at or
// writes it; the rest of the frame is then drawn as it comes. False when it
// drew no blit.
bool SettleBlits(Pixel* frame);
// The screen was written outside the list: the next frame draws in full.
void ForgetLastFrame();
// At the unlock of a frame collected to the end, draws its list into frame
// and marks the rows it may have changed; false when the list is empty and
// nothing was drawn (the caller marks all).
bool FinishBlitList(Pixel* frame, RowFlags& changed);

}  // namespace tarvel
