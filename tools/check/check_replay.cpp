#include "check/check_replay.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "game/game_loop.h"
#include "game/replay_session.h"
#include "gfx/screen.h"
#include "store/replay_file.h"

namespace tarvel {

namespace {

struct Checked {
  std::string path;
  ReplayRecord record;
};
Checked Check;

const char* ModeName(int32_t mode) {
  switch (mode) {
    case 2:
      return "TIMETRIAL";
    case 3:
      return "CHALLENGE";
    default:
      return "ARCADE";
  }
}

[[noreturn]] void Report(const ReplayEnd& end) {
  std::printf("%s: %s score %d time %d explodes %d landings %d\n", Check.path.c_str(),
              ModeName(Check.record.mode), end.score, end.time, end.explodes, end.landings);
  if (!end.matched) {
    const ReplayRecord& r = Check.record;
    std::printf("%s: does not end where it says: score %d time %d explodes %d landings %d\n",
                Check.path.c_str(), r.score, r.time, r.explodes, r.landings);
  }
  EndProgram(end.matched ? 0 : 1);
}

[[noreturn]] void Invalid(const std::string& why) {
  std::printf("%s: invalid (%s)\n", Check.path.c_str(), why.c_str());
  std::exit(1);
}

// No watcher: nothing outside the recording reaches a headless replay.
[[noreturn]] void Unwatched() {
  EndProgram(1);
}

}  // namespace

void CheckReplayCommand(const char* path, char** argv) {
  Check.path = path;
  std::string why;
  if (!ReadReplayFile(path, Check.record, why)) Invalid(why);
  // Not damage: the game has moved on since.
  if (const std::string other = OtherRules(Check.record); !other.empty()) {
    std::printf("%s: %s\n", path, other.c_str());
    std::exit(1);
  }
  // Silent: the sound plays no part in the game's course.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  StartUp(1, argv);
  // Paced on the virtual clock, as the window plays it, at no cost in time.
  if (!StartReplay(Check.record, true, {Report, Unwatched}, why)) Invalid(why);
  RunGame(static_cast<GameMode>(Check.record.mode));
  Report({});
}

}  // namespace tarvel
