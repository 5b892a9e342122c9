#include "core/clock.h"

#include "platform/platform.h"

namespace tarvel {

// Through the platform, so the headless runner's virtual clock times the game too.
double Clock() {
  return PlatformNow();
}

}  // namespace tarvel
