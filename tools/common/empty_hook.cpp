// The scripted platform's hook for programs that drive no script (the
// checker, the benchmarks, the fuzz targets, a test's helper programs): they
// have nothing to do at the platform's calls.
#include "platform/platform.h"

namespace tarvel {

void PlatformHook() {}

}  // namespace tarvel
