#include "app/replay_viewer.h"

#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "game/replay_session.h"
#include "game/shutdown.h"
#include "gfx/screen.h"
#include "sound/sound.h"
#include "store/replay_shelf.h"

namespace tarvel {

namespace {

constexpr const char* kUsage =
    "usage: tarvel                 play\n"
    "       tarvel --replay FILE   watch a kept game (data/replays/ holds them)\n"
    "       tarvel --replay best   watch the game of the first place\n";

std::string Watched;  // the file's name, for the message of a replay gone wrong

[[noreturn]] void Ended(const ReplayEnd& end) {
  if (end.matched) Quit(Release::All);
  const char* what = end.cutShort ? "the recording ends the program before its high score screen"
                                  : "the game does not play out as recorded";
  std::fprintf(stderr, "tarvel: %s: %s\n", Watched.c_str(), what);
  Quit(Release::All, 1);
}

[[noreturn]] void WatcherStopped() {
  Quit(Release::All);
}

[[noreturn]] void Refuse(const std::string& message) {
  std::fprintf(stderr, "tarvel: %s\n", message.c_str());
  Quit(Release::Nothing, 1);
}

std::string ReplayPath(const std::string& wanted) {
  if (wanted != "best") return wanted;
  std::string path = KeptReplayPath(1);
  if (path.empty()) Refuse("no game has been kept yet: data/replays/ holds no replay of rank 1");
  return path;
}

}  // namespace

void PlayReplay(Game& game, const std::string& name, const ReplayRecord& record, bool paced) {
  Watched = name;
  std::string why;
  if (!StartReplay(game, record, paced, {Ended, WatcherStopped}, why)) {
    std::fprintf(stderr, "tarvel: %s: invalid replay (%s)\n", name.c_str(), why.c_str());
    Quit(Release::Nothing, 1);
  }
  // The recorded sound settings, whatever the watcher's own are.
  if (game.Settings.Music == -1) InitSound(game.Settings);
  RunGame(game, static_cast<GameMode>(record.mode));
  Ended({});  // a replay that plays out ends in the high score screen, never here
}

void RunWithOptions(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(kUsage, stdout);
    Quit(Release::Nothing);
  }
  if (argc != 3 || std::strcmp(argv[1], "--replay") != 0) {
    std::fputs(kUsage, stderr);
    Quit(Release::Nothing, 2);
  }
  const std::string path = ReplayPath(argv[2]);
  ReplayRecord record;
  std::string why;
  if (!ReadReplayFile(path, record, why)) Refuse(path + ": invalid replay (" + why + ")");
  if (const std::string other = OtherRules(record); !other.empty()) Refuse(path + ": " + other);
  Game game;
  StartUp(game, 1, argv);
  PlayReplay(game, path, record, true);
}

}  // namespace tarvel
