// The replay target's mutator: a replay's body edited as a forger would edit
// it, one event or a run of them at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvel::fuzz {

// The body in data forged in place; its new size, or 0 when it is no body
// that reads or the forgery would not fit in maxSize.
size_t ForgeReplayBody(uint8_t* data, size_t size, size_t maxSize, unsigned seed);

}  // namespace tarvel::fuzz
