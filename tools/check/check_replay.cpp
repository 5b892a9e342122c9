#include "check/check_replay.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "core/modes.h"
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
// Shared state, because Report is a plain callback that receives only the end of the game, yet
// needs the path and the recorded results. It must be filled before StartReplay.
Checked Check;

[[noreturn]] void Report(const ReplayEnd& end) {
  std::printf("%s: %s score %d time %d explodes %d landings %d\n", Check.path.c_str(),
              kModeNames[Check.record.mode], end.score, end.time, end.explodes, end.landings);
  if (end.cutShort) {
    std::printf("%s: the recording ends the program before its high score screen\n",
                Check.path.c_str());
  } else if (!end.matched) {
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
  std::printf("%s: stopped from outside the recording\n", Check.path.c_str());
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
  Game game;
  StartUp(game, 1, argv);
  // Paced on the virtual clock, as the window plays it, at no cost in time.
  if (!StartReplay(game, Check.record, true, {Report, Unwatched}, why)) Invalid(why);
  RunGame(game, static_cast<GameMode>(Check.record.mode));
  Report({});
}

}  // namespace tarvel
