// The clock the game times itself by: seconds since the Unix epoch.
#pragma once

namespace tarvel {

double Clock();

}  // namespace tarvel
