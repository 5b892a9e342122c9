// The one line a screen shows at its foot when something it saved did not
// reach the disk.
#pragma once

#include <string>

namespace tarvel {

// In the small font, over whatever the screen holds.
void DrawFootLine(const std::string& text);

}  // namespace tarvel
