// The real game on the real SDL platform, played with an SDL virtual joystick
// that a second thread plugs in and works once the menu is up: the stick aims
// at NEW GAME, A chooses it and ARCADE, the D-pad moves and rotates the piece.
// What the game made of each control is read on the game's own thread, in an
// event watch, at the next pad event. Run under xvfb_run.sh; ends with 0 when
// every step had its effect, 1 naming the first that did not.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "app/startup.h"
#include "game/game.h"
#include "platform/platform.h"

namespace tarvel {
namespace {

struct Snapshot {
  int mouseY = -1;
  bool falling = false;
  double column = 0;
  double topRow = 0;
  std::array<int32_t, 3> cells{};
  int seen = 0;  // how many snapshots were taken
};
std::mutex Guard;
Snapshot Last;
Game ThePlay;  // the watch reads it on the game's own thread

// Called on the thread that pumps the events for events made there: the
// game's, for a virtual joystick's buttons and axes.
int Watch(void*, SDL_Event* event) {
  if (event->type != SDL_CONTROLLERAXISMOTION && event->type != SDL_CONTROLLERBUTTONDOWN &&
      event->type != SDL_CONTROLLERBUTTONUP) {
    return 1;
  }
  std::lock_guard lock(Guard);
  Last.mouseY = Input.mouseInside ? Input.mouseY : -1;
  Last.falling = ThePlay.PieceFalling && ThePlay.InGame;
  Last.column = ThePlay.FallingPiece.Column;
  Last.topRow = ThePlay.FallingPiece.TopRow;
  Last.cells = ThePlay.FallingPiece.Cells;
  ++Last.seen;
  return 1;
}

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The game's thread is still running: the process ends without unwinding.
void Step(bool ok, const char* step) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", step);
  std::fflush(stdout);
  if (!ok) std::_Exit(1);
}

class Driver {
 public:
  explicit Driver(SDL_Joystick* pad) : pad_(pad) {}

  // A fresh snapshot: the right stick, which the game leaves alone, is nudged
  // so that the game's thread makes one.
  Snapshot Look() {
    int before = Seen();
    nudge_ = nudge_ == 100 ? 200 : 100;
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTX, static_cast<Sint16>(nudge_));
    for (int i = 0; i < 200 && Seen() == before; ++i)
      Pause(5);
    std::lock_guard lock(Guard);
    return Last;
  }
  void Press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad_, button, 1);
    Pause(80);
    SDL_JoystickSetVirtualButton(pad_, button, 0);
    Pause(300);
  }
  // Pushes the stick down at 0.4 until the pointer is over the row at
  // frame y 211 to 248; false if it never gets there.
  bool AimAtFirstRow() {
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 13107);
    for (int i = 0; i < 400; ++i) {
      int y = Look().mouseY;
      if (y >= 222 && y <= 238) {
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 0);
        return true;
      }
      Pause(10);
    }
    return false;
  }
  bool WaitForPiece() {
    for (int i = 0; i < 300; ++i) {
      if (Look().falling) return true;
      Pause(20);
    }
    return false;
  }
  // A rotation shows only on a piece that is not one number three times and
  // that stays in play across the press; on a loaded machine the piece may
  // land meanwhile, so the next piece gets the press instead.
  bool Rotates(SDL_GameControllerButton button) {
    for (int attempt = 0; attempt < 4; ++attempt) {
      Snapshot was = Look();
      if (was.falling && !OneNumber(was.cells) && was.topRow < kLateRow) {
        Press(button);
        Snapshot now = Look();
        if (now.topRow >= was.topRow) return Rotated(was.cells, now.cells);
      }
      NextPiece(was.topRow);
    }
    return false;
  }

 private:
  static constexpr double kLateRow = 8;
  static bool OneNumber(const std::array<int32_t, 3>& cells) {
    return cells[0] == cells[1] && cells[1] == cells[2];
  }
  // A new piece shows as a piece higher up than the lowest one seen so far.
  void NextPiece(double topRow) {
    for (int i = 0; i < 400; ++i) {
      Snapshot now = Look();
      if (now.falling && now.topRow < topRow) return;
      topRow = std::max(topRow, now.topRow);
      Pause(20);
    }
  }
  static bool Rotated(const std::array<int32_t, 3>& was, const std::array<int32_t, 3>& now) {
    bool down = now[0] == was[2] && now[1] == was[0] && now[2] == was[1];
    bool up = now[0] == was[1] && now[1] == was[2] && now[2] == was[0];
    return down || up;
  }
  static int Seen() {
    std::lock_guard lock(Guard);
    return Last.seen;
  }
  SDL_Joystick* pad_;
  int nudge_ = 0;
};

void Drive() {
  while (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    Pause(10);
  Pause(3000);  // the splash is over, the main menu up
  SDL_AddEventWatch(Watch, nullptr);
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  Step(joystick != nullptr, "attach a virtual joystick");
  Driver pad(joystick);
  Pause(500);  // the game opens it as a pad plugged in while it runs
  Step(pad.Look().seen > 0, "the game takes the pad's events");
  Step(pad.AimAtFirstRow(), "the left stick brings the pointer onto NEW GAME");
  pad.Press(SDL_CONTROLLER_BUTTON_A);  // NEW GAME
  Pause(500);
  pad.Press(SDL_CONTROLLER_BUTTON_A);  // ARCADE, the row under the pointer
  Step(pad.WaitForPiece(), "A chooses NEW GAME and ARCADE: a piece falls");
  Snapshot start = pad.Look();
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Snapshot moved = pad.Look();
  Step(moved.column == start.column - 1, "D-pad left moves the piece one column");
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Snapshot back = pad.Look();
  Step(back.column == moved.column + 2, "D-pad right moves it two columns back");
  Step(pad.Rotates(SDL_CONTROLLER_BUTTON_DPAD_UP), "D-pad up rotates it");
  Step(pad.Rotates(SDL_CONTROLLER_BUTTON_A), "A rotates it too");
  std::_Exit(0);
}

}  // namespace
}  // namespace tarvel

int main(int argc, char** argv) {
  std::thread driver(tarvel::Drive);
  driver.detach();
  tarvel::StartUp(tarvel::ThePlay, argc, argv);
  tarvel::RunProgram(tarvel::ThePlay);
}
