#include "script/runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/help_screen.h"
#include "app/menus.h"
#include "app/options_screen.h"
#include "app/replay_viewer.h"
#include "common/png_writer.h"
#include "core/rounding.h"
#include "game/game_loop.h"
#include "game/high_score_screen.h"
#include "game/results.h"
#include "gfx/screen.h"
#include "platform/letterbox.h"
#include "platform/pad.h"
#include "platform/scripted_platform.h"
#include "script/state_words.h"

namespace tarvel {

namespace {

struct Run {
  Game game;  // the program's one game state, handed to start-up and the screens
  Script script;
  size_t next = 0;          // the first directive not yet carried out
  bool inHook = false;      // directives draw nothing, but End re-enters through the last refresh
  bool wasFalling = false;  // a spawn turns PieceFalling on: that marks a new landing
  int landings = 0;
};
Run TheRun;

struct ScreenEntry {
  std::string_view name;
  void (*enter)(Game& game, const std::vector<std::string>& args);
};
// A whole-number argument of a start line, or the fallback when there is none.
double StartNumber(const std::vector<std::string>& args, size_t i, double fallback) {
  if (i >= args.size()) return fallback;
  char* end = nullptr;
  double value = std::strtod(args[i].c_str(), &end);
  if (*end != '\0' || !std::isfinite(value)) {
    std::fprintf(stderr, "tarvel-script: start: %s is not a number\n", args[i].c_str());
    std::exit(2);
  }
  return value;
}

// start RunHighScoreScreen SCORE [SECONDS]: the seconds are the game's time.
void EnterHighScores(Game& game, const std::vector<std::string>& args) {
  game.ElapsedSeconds = RoundEven(StartNumber(args, 1, 0));
  RunHighScoreScreen(game, RoundEven(StartNumber(args, 0, 0)));
}

// start RunGame MODE: 1 ARCADE, 2 TIMETRIAL, 3 CHALLENGE.
void EnterGame(Game& game, const std::vector<std::string>& args) {
  RunGame(game, static_cast<GameMode>(RoundEven(StartNumber(args, 0, 1))));
}

// start ShowResults [SCORE [SECONDS [EXPLODES]]]: the results of a game just over.
void EnterResults(Game& game, const std::vector<std::string>& args) {
  game.Score = RoundEven(StartNumber(args, 0, 0));
  game.ElapsedSeconds = RoundEven(StartNumber(args, 1, 0));
  game.Explodes = RoundEven(StartNumber(args, 2, 0));
  game.InGame = true;
  ShowResults(game);
}

// start Replay FILE: a kept game played back from its file, unpaced.
void EnterReplay(Game& game, const std::vector<std::string>& args) {
  const std::string path = args.empty() ? "" : args[0];
  ReplayRecord record;
  std::string why;
  if (!ReadReplayFile(path, record, why)) {
    std::fprintf(stderr, "tarvel-script: start Replay: %s: invalid replay (%s)\n", path.c_str(),
                 why.c_str());
    std::exit(2);
  }
  PlayReplay(game, path, record, false);
}

// The menus share their state only while the main menu runs: a menu entered
// directly starts from the program's first.
void EnterModeMenu(Game& game, const std::vector<std::string>&) {
  MenuState menu;
  RunModeMenu(game, menu);
}

void EnterOptions(Game& game, const std::vector<std::string>&) {
  MenuState menu;
  RunOptionsScreen(game, menu);
}

// The screens a script can enter directly; each screen adds its line here.
constexpr std::array<ScreenEntry, 8> kScreens{{
    {"RunHighScoreScreen", EnterHighScores},
    {"RunGame", EnterGame},
    {"ShowResults", EnterResults},
    {"Replay", EnterReplay},
    {"RunMainMenu", [](Game& game, const std::vector<std::string>&) { RunMainMenu(game); }},
    {"RunModeMenu", EnterModeMenu},
    {"RunOptionsScreen", EnterOptions},
    {"RunHelpScreen", [](Game&, const std::vector<std::string>&) { RunHelpScreen(); }},
}};

const ScreenEntry* FindScreen(const std::string& name) {
  for (const auto& screen : kScreens) {
    if (screen.name == name) return &screen;
  }
  return nullptr;
}

void WriteShot(const std::string& path, const uint32_t* pixels) {
  if (WritePng(path, kScreenWidth, kScreenHeight, pixels, PngChannels::Rgb)) return;
  std::fprintf(stderr, "tarvel-script: cannot write %s\n", path.c_str());
  std::exit(2);
}

void PrintState() {
  std::printf("state t=%lld cursor=%d,%d pen=%d,%d%s\n",
              static_cast<long long>(Scripted.micros / 1000), TextCursor.row, TextCursor.column,
              Pen.x, Pen.y, StateWords(TheRun.game).c_str());
  std::fflush(stdout);
}

// After every landing the next piece spawns; the line shows the field it left.
void PrintDigest() {
  std::printf("landing %d t=%lld%s\n", ++TheRun.landings,
              static_cast<long long>(Scripted.micros / 1000), DigestWords(TheRun.game).c_str());
  std::fflush(stdout);
}

bool IsOutput(Op op) {
  return op == Op::Screenshot || op == Op::Framebuffer || op == Op::State;
}

void Apply(const Directive& d) {
  switch (d.op) {
    case Op::Window:
      Scripted.windowWidth = d.a;
      Scripted.windowHeight = d.b;
      break;
    case Op::Mouse:
      // On the bars the pointer is outside the picture, as if outside the window.
      Input.mouseInside = WindowToFrame(FitFrame(Scripted.windowWidth, Scripted.windowHeight), d.a,
                                        d.b, Input.mouseX, Input.mouseY);
      break;
    case Op::MouseOut:
      Input.mouseInside = false;
      break;
    case Op::Focus:
      Input.focused = d.a != 0;
      break;
    case Op::ButtonDown:
      SetButtons(Input.buttons | d.a);
      break;
    case Op::ButtonUp:
      SetButtons(Input.buttons & ~d.a);
      break;
    case Op::Wheel:
      Input.wheel += d.a;
      break;
    case Op::KeyDown: {
      SetKeyState(d.a, true);
      KeyEntry entry{};
      if (KeyPressEntry(d.a, entry)) PushKey(entry);
      break;
    }
    case Op::KeyUp:
      SetKeyState(d.a, false);
      break;
    case Op::PadDown:
    case Op::PadUp:
      PadButtonChange(static_cast<PadButton>(d.a), d.op == Op::PadDown);
      break;
    case Op::PadAxis:
      PadAxisChange(static_cast<PadAxis>(d.a), d.value);
      break;
    case Op::Type:
      PushTypedText(d.text);
      break;
    case Op::Close:
      PushKey({KeyKind::Close, 0});
      break;
    case Op::Screenshot:
      WriteShot(d.text, Scripted.pixels.data());
      break;
    case Op::Framebuffer:
      WriteShot(d.text, Screen.data());
      break;
    case Op::State:
      PrintState();
      break;
    case Op::End:
      TheRun.inHook = false;  // the last refresh must still carry out what is pending
      EndProgram(d.a);
  }
}

}  // namespace

void PlatformHook() {
  if (TheRun.inHook) return;
  TheRun.inHook = true;
  const bool falling = TheRun.game.PieceFalling;
  if (TheRun.script.digest && falling && !TheRun.wasFalling) PrintDigest();
  TheRun.wasFalling = falling;
  const auto& all = TheRun.script.directives;
  while (TheRun.next < all.size() && all[TheRun.next].atMicros <= Scripted.micros) {
    Apply(all[TheRun.next++]);
  }
  // Once the program has ended, what was still to be looked at is taken from
  // its last picture; input for a program that is gone is dropped.
  if (Scripted.ended) {
    for (; TheRun.next < all.size(); ++TheRun.next) {
      if (IsOutput(all[TheRun.next].op)) Apply(all[TheRun.next]);
    }
  }
  TheRun.inHook = false;
}

void PrepareRun(const Script& script) {
  // Silent and alike on every machine, unless a test asks for another driver.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  TheRun.script = script;
  Scripted.start = script.clockStart;
  Input.focused = true;
}

Game& RunGameState() {
  return TheRun.game;
}

bool StartScreenKnown(const std::string& name) {
  return FindScreen(name) != nullptr;
}

void EnterStartScreen(const Script& script) {
  const ScreenEntry* screen = FindScreen(script.startScreen);
  if (screen) screen->enter(TheRun.game, script.startArgs);
}

}  // namespace tarvel
