// tarvel-check replay FILE: a kept game replayed headless, as fast as it runs.
#pragma once

namespace tarvel {

// Prints "FILE: MODE score S time T explodes E landings N" from the replayed
// game and ends the program: 0 when it played out as the file says, 1 when
// not; "FILE: invalid (why)" and 1 for a file that is no replay.
[[noreturn]] void CheckReplayCommand(const char* path, char** argv);

}  // namespace tarvel
