/*
 * Keeps a list of the open controllers and passes their button and stick events on to the shared
 * pad state. Events are not told apart by controller, so several pads act together as one.
 * Controllers enter and leave the list through SDL's added and removed events, and ClosePads
 * empties it at the end.
 */
#include "platform/sdl_pads.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/pad.h"

namespace tarvel {

namespace {

// Each handle here is open and owned by this list, so whatever takes one out must also close it.
std::vector<SDL_GameController*> Pads;

// The controls the game uses; X, the shoulders and the guide button do nothing.
struct ButtonPair {
  SDL_GameControllerButton sdl;
  PadButton pad;
};
constexpr std::array<ButtonPair, 9> kButtons = {{
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
}};

void OnButton(const SDL_ControllerButtonEvent& event) {
  for (const auto& button : kButtons) {
    if (button.sdl == event.button) PadButtonChange(button.pad, event.state == SDL_PRESSED);
  }
}

// A removed event names the pad by instance id, not by the device index an added event carries, so
// each open pad is asked for its id. A pad that never opened is not found and is ignored.
void Remove(SDL_JoystickID id) {
  auto pad = std::find_if(Pads.begin(), Pads.end(), [id](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
  });
  if (pad == Pads.end()) return;
  SDL_GameControllerClose(*pad);
  Pads.erase(pad);
  // A pad pulled out with a control down must not leave its keys held.
  if (Pads.empty()) PadRelease();
}

}  // namespace

bool OnPadEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // A controller that fails to open is left out of the list, but the event still counts as
      // handled.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        Pads.push_back(pad);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnButton(event.cbutton);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // SDL's axis values run from -32768 to 32767, so full right gives 1.0 and full left a hair
        // beyond -1.0.
        PadAxisChange(PadAxis::LeftX, event.caxis.value / 32767.0);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        PadAxisChange(PadAxis::LeftY, event.caxis.value / 32767.0);
      }
      return true;
    default:
      return false;
  }
}

// Must run before SDL shuts down, as PlatformStop does, because closing a controller needs SDL
// still running.
void ClosePads() {
  for (SDL_GameController* pad : Pads)
    SDL_GameControllerClose(pad);
  Pads.clear();
}

}  // namespace tarvel
