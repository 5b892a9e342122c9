// The three help pages, turned by clicks.
#pragma once

namespace tarvel {

// A click turns the page when the button is let go; a click on the last page
// or Esc on any page returns.
void RunHelpScreen();

}  // namespace tarvel
