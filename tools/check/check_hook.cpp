#include "platform/platform.h"

namespace tarvel {

// The checker drives no script; the scripted platform's hook has nothing to do.
void PlatformHook() {}

}  // namespace tarvel
