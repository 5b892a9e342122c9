// The program-wide state a game depends on, as it stands when the game
// begins: the random stream, the settings, the remarks, the scroll and mascot,
// the repeat timers, the field and the counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvel {

std::vector<uint8_t> TakeSnapshot();
// Puts the state back only when all of it reads as state the game can hold.
bool RestoreSnapshot(const std::vector<uint8_t>& snapshot, std::string& why);

}  // namespace tarvel
