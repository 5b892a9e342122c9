// Recording and replaying at the platform seam. Both platforms hand their
// clock readings and the end of each event pump to the seam, and every
// key-buffer entry passes it; while a game is recorded the seam keeps all of
// it, and while one is replayed it answers from the recording instead of the
// outside world. Nothing above the seam changes its calls either way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tarvel {

enum class SeamMode : uint8_t { Live, Recording, Replaying };
SeamMode CurrentSeamMode();

// Called at every reading and poll of a recording or a replay, after it.
using SeamCall = void (*)();

// Starts a recording from the input record as it stands.
void StartRecording(SeamCall observer);
// Ends the recording and hands over its stream.
std::vector<uint8_t> StopRecording();
// The last clock reading the program was given.
double LastSeamReading();

struct ReplayCalls {
  SeamCall observer = nullptr;
  // The program asked for something other than what the recording holds next,
  // or for more than it holds. Neither returns.
  SeamCall offTrack = nullptr;
  // The watcher pressed Esc or asked the window to close.
  SeamCall watcherStop = nullptr;
};
// Replays a stream from its start; paced, the readings are given out no
// sooner than the live clock has moved as far. False, with the reason, for a
// stream a recording does not make.
bool StartReplaying(const std::vector<uint8_t>& stream, bool paced, ReplayCalls calls,
                    std::string& why);
// Whether the replay has given out every reading and poll it holds.
bool ReplayUsedUp();

// The platforms' side. SeamClock returns the reading the program gets.
double SeamClock(double live);
void SeamPump();
// Whether a key-buffer entry from the outside goes into the buffer.
bool SeamTakesKey(const KeyEntry& entry);

}  // namespace tarvel
