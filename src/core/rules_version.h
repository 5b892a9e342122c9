// The version of the rules a replay plays by. A replay holds every call the
// code above the platform seam made into it, so it plays out only on code
// that makes the same calls: raise this with any change that alters them
// (one clock reading more, a poll less, a sleep sliced otherwise), and remake
// the stored replays (docs/architecture.md). Replay files record it.
#pragma once

#include <cstdint>

namespace tarvel {

constexpr uint32_t kRulesVersion = 1;

}  // namespace tarvel
