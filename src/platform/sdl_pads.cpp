#include "platform/sdl_pads.h"

#include <algorithm>
#include <vector>

#include "platform/pad.h"

namespace tarvel {

namespace {

std::vector<SDL_GameController*> Pads;

// The controls the game uses; X, the shoulders and the guide button do nothing.
bool PadButtonOf(uint8_t button, PadButton& pad) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      pad = PadButton::A;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      pad = PadButton::B;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      pad = PadButton::Y;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      pad = PadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      pad = PadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      pad = PadButton::DpadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      pad = PadButton::DpadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      pad = PadButton::DpadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      pad = PadButton::DpadRight;
      return true;
    default:
      return false;
  }
}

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
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        Pads.push_back(pad);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton button;
      if (PadButtonOf(event.cbutton.button, button)) {
        PadButtonChange(button, event.cbutton.state == SDL_PRESSED);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        PadAxisChange(PadAxis::LeftX, event.caxis.value / 32767.0);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        PadAxisChange(PadAxis::LeftY, event.caxis.value / 32767.0);
      }
      return true;
    default:
      return false;
  }
}

void ClosePads() {
  for (SDL_GameController* pad : Pads)
    SDL_GameControllerClose(pad);
  Pads.clear();
}

}  // namespace tarvel
