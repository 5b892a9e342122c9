// Recording and replaying at the platform seam. Both platforms hand their
// clock readings and the end of each event pump to the seam, and every
// key-buffer entry passes it; while a game is recorded the seam keeps all of
// it, and while one is replayed it answers from the recording instead of the
// outside world. Nothing above the seam changes its calls either way.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/replay_mark.h"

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

// What the watcher of a paced replay sees over the picture; nothing shows
// while no replay is watched.
ReplayView CurrentReplayView();
// For a platform whose picture holds the mark as shown: whether the mark must
// be drawn anew (it changed, or the frame under a shown mark did); shown is
// brought up to date.
bool RenewMark(ReplayView& shown, bool frameUnder);

// A paced replay waits for each step of the recorded clock on the watcher's,
// up to this long: a longer step is the wall clock set forward (no wait of
// the game's is longer than a second), and a step back is no wait at all.
constexpr double kLongestPace = 2.0;
// It waits in slices this long at the most, reading the watcher's input
// between them, so Esc and the close request end it whatever the file says.
constexpr double kPaceSlice = 0.1;
// While the watcher holds Right (or the pad's right) the recording plays this
// many times as fast; P pauses it and resumes it. Neither key reaches the game.
constexpr double kFastPace = 8.0;

struct ReplayCalls {
  SeamCall observer = nullptr;
  // The program asked for something other than what the recording holds next,
  // or for more than it holds, or it ended before the replay did. Neither
  // returns; the replay is over when either is called.
  SeamCall offTrack = nullptr;
  // The watcher pressed Esc or asked the window to close.
  SeamCall watcherStop = nullptr;
};
// Replays a stream from its start, reading it in place: it must outlive the
// replay. Paced, each reading is given out no sooner than the watcher's clock
// has moved as far as the recorded one (see kLongestPace), and the program's
// own sleeps are not taken: the recording answers them. False, with the
// reason, for a stream a recording does not make.
bool StartReplaying(std::span<const uint8_t> stream, bool paced, ReplayCalls calls,
                    std::string& why);
// Ends the replay (the game reached its end): whether it had given out every
// reading and poll it holds.
bool FinishReplay();
// While a paced replay plays, the waits of the program are the recording's:
// it sleeps no time of its own.
bool SeamAnswersWaits();

// The platforms' side. SeamClock returns the reading the program gets.
double SeamClock(double live);
void SeamPump();
// Whether a key-buffer entry from the outside goes into the buffer.
bool SeamTakesKey(const KeyEntry& entry);
// Whether a key going down or up from the outside goes into the input record;
// while a replay plays, it is the watcher's.
bool SeamTakesKeyState(int32_t scancode, bool down);
// The program is ending: a replay never holds that, so it is off its track.
void SeamStop();

}  // namespace tarvel
