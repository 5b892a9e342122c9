#include "app/replay_viewer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/startup.h"
#include "core/clock.h"
#include "game/replay_session.h"
#include "game/shutdown.h"
#include "gfx/screen.h"
#include "gfx/text_grid.h"
#include "sound/sound.h"
#include "store/replay_shelf.h"

namespace tarvel {

namespace {

constexpr const char* kUsage =
    "usage: tarvel                 play\n"
    "       tarvel --replay FILE   watch a kept game (data/replays/ holds them)\n"
    "       tarvel --replay best   watch the game of the first place\n";

constexpr double kMessageSeconds = 6.0;

std::string Watched;  // the file's name, for the message of a replay gone wrong
bool Paced = false;   // watched by a person, not checked by a script

// The lines of a message, each short enough for the text grid and broken
// at spaces where a word allows.
std::vector<std::string> Lines(const std::string& message) {
  constexpr size_t kWidth = kTextColumns - 4;
  std::vector<std::string> lines;
  for (size_t at = 0; at < message.size();) {
    size_t end = std::min(message.size(), at + kWidth);
    if (end < message.size()) {
      const size_t space = message.rfind(' ', end);
      if (space != std::string::npos && space > at) end = space;
    }
    lines.push_back(message.substr(at, end - at));
    at = end < message.size() && message[end] == ' ' ? end + 1 : end;
  }
  return lines;
}

// The desktop's "Watch the best game" has no terminal to read: the message
// shows in the window too, for a few seconds or until a key or a click.
void ShowInWindow(const std::string& message) {
  ClearScreen();
  const std::vector<std::string> lines = Lines(message);
  int row = kTextRows / 2 - static_cast<int>(lines.size()) / 2;
  for (const std::string& line : lines) {
    LocateText(row++, (kTextColumns - static_cast<int>(line.size())) / 2 + 1);
    PrintText(line, false);
  }
  // What the replay left in the key buffer (a recorded close request) is not
  // the watcher's.
  while (!ReadKey().empty()) {
  }
  BeginScreen();
  for (double end = Clock() + kMessageSeconds; Clock() < end;) {
    if (!ReadKey().empty() || PollMouse().buttons > 0) return;  // -1: the pointer is away
    SleepMs(50);
  }
}

void Tell(const std::string& message) {
  std::fprintf(stderr, "tarvel: %s\n", message.c_str());
  if (Paced) ShowInWindow(message);
}

[[noreturn]] void Ended(const ReplayEnd& end) {
  if (end.matched) Quit(Release::All);
  const char* what = end.cutShort ? "the recording ends the program before its high score screen"
                                  : "the game does not play out as recorded";
  Tell(Watched + ": " + what);
  Quit(Release::All, 1);
}

[[noreturn]] void WatcherStopped() {
  Quit(Release::All);
}

// Before the game's window opens: a plain one, if the display has one.
[[noreturn]] void Refuse(const std::string& message) {
  std::fprintf(stderr, "tarvel: %s\n", message.c_str());
  std::string why;
  if (PlatformStart(0, nullptr, why) && OpenScreen(why)) {
    SetWindowTitle(kWindowTitle);
    ShowInWindow(message);
  }
  Quit(Release::Nothing, 1);
}

std::string ReplayPath(const std::string& wanted) {
  // The bare word is taken as the first place; a file of that name can still be given as ./best.
  if (wanted != "best") return wanted;
  std::string path = KeptReplayPath(1);
  if (path.empty()) Refuse("no game has been kept yet: data/replays/ holds no replay of rank 1");
  return path;
}

}  // namespace

void PlayReplay(Game& game, const std::string& name, const ReplayRecord& record, bool paced) {
  Watched = name;
  Paced = paced;
  std::string why;
  if (!StartReplay(game, record, paced, {Ended, WatcherStopped}, why)) {
    Tell(name + ": invalid replay (" + why + ")");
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
