// Presentation bookkeeping shared by the files of the screen layer.
#pragma once

namespace tarvel {

// Shows the changed rows when the display's next refresh has come. Every call
// of the screen layer makes it first, so a refresh that fell due while the
// program was busy shows what the frame held then, as a display running on
// its own would have.
void PresentIfDue();
// Drawing outside a frame shows by itself: marks rows y0..y1 as changed (none
// when y1 < y0, which still makes a refresh due) and presents them if a
// refresh is due. Inside a frame it only notes that the screen was written.
void AfterDraw(int y0, int y1);
// Whether the screen is locked for a frame.
bool InsideFrame();

}  // namespace tarvel
