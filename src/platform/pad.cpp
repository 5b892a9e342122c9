#include "platform/pad.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/keys.h"
#include "platform/platform.h"

namespace tarvel {

namespace {

// What a pad control can stand for; each is held while any control holding it is.
enum Target { kLeft, kRight, kDown, kUp, kSpace, kP, kEnter, kEsc, kH, kLeftButton, kTargetCount };
constexpr std::array<int32_t, kLeftButton> kTargetKeys = {
    kKeyLeft, kKeyRight, kKeyDown, kKeyUp, kKeySpace, kKeyP, kKeyEnter, kKeyEsc, kKeyH};

// Past half deflection the stick holds its cursor key, as the D-pad does.
constexpr double kStickKeyDeflection = 0.5;
// Below this the stick is at rest: a worn stick never quite centres.
constexpr double kStickDeadZone = 0.15;
// Pointer speed in frame pixels a second: slow enough to aim with a light
// push, across the frame in about a second pushed all the way.
constexpr double kSlowestSpeed = 40;
constexpr double kFastestSpeed = 640;
// A stall (a long sleep, a dragged window) must not fling the pointer.
constexpr double kLongestStep = 0.1;

struct PadState {
  std::array<bool, 9> buttons{};  // by PadButton
  double axisX = 0;
  double axisY = 0;
  std::array<bool, kTargetCount> held{};
  double lastMove = 0;  // 0 until the first move
  double carryX = 0;    // the fractions of a pixel moved so far
  double carryY = 0;
};
PadState Pad;

bool Button(PadButton button) {
  return Pad.buttons[static_cast<int>(button)];
}

std::array<bool, kTargetCount> Wanted() {
  std::array<bool, kTargetCount> want{};
  bool a = Button(PadButton::A);
  want[kLeft] = Button(PadButton::DpadLeft) || Pad.axisX < -kStickKeyDeflection;
  want[kRight] = Button(PadButton::DpadRight) || Pad.axisX > kStickKeyDeflection;
  want[kDown] = Button(PadButton::DpadDown) || Pad.axisY > kStickKeyDeflection;
  want[kUp] = Button(PadButton::DpadUp) || a;
  want[kSpace] = a;
  want[kLeftButton] = a;
  want[kP] = want[kEnter] = Button(PadButton::Start);
  want[kEsc] = Button(PadButton::B) || Button(PadButton::Back);
  want[kH] = Button(PadButton::Y);
  return want;
}

// Carries each change over as the keyboard and mouse would make it.
void Apply() {
  std::array<bool, kTargetCount> want = Wanted();
  for (int t = 0; t < kTargetCount; ++t) {
    if (want[t] == Pad.held[t]) continue;
    Pad.held[t] = want[t];
    if (t == kLeftButton) {
      SetButtons(want[t] ? Input.buttons | 1 : Input.buttons & ~1);
      continue;
    }
    KeyEntry entry;
    if (want[t] && KeyPressEntry(kTargetKeys[t], entry)) PushKey(entry);
    SetKeyState(kTargetKeys[t], want[t]);
  }
}

// One axis's move over dt, whole pixels out and the fraction kept.
int Step(double deflection, double dt, double& carry) {
  double sign = deflection < 0 ? -1 : 1;
  carry += sign * PadPointerSpeed(std::fabs(deflection)) * dt;
  double whole = std::trunc(carry);
  carry -= whole;
  return static_cast<int>(whole);
}

}  // namespace

void PadButtonChange(PadButton button, bool down) {
  Pad.buttons[static_cast<int>(button)] = down;
  Apply();
}

void PadAxisChange(PadAxis axis, double deflection) {
  (axis == PadAxis::LeftX ? Pad.axisX : Pad.axisY) = std::clamp(deflection, -1.0, 1.0);
  Apply();
}

double PadPointerSpeed(double deflection) {
  if (deflection < kStickDeadZone) return 0;
  double t = (std::min(deflection, 1.0) - kStickDeadZone) / (1 - kStickDeadZone);
  return kSlowestSpeed + (kFastestSpeed - kSlowestSpeed) * t * t;
}

bool PadMovePointer(double now, int32_t& x, int32_t& y) {
  double dt = Pad.lastMove > 0 ? std::clamp(now - Pad.lastMove, 0.0, kLongestStep) : 0;
  Pad.lastMove = now;
  if (PadPointerSpeed(std::fabs(Pad.axisX)) == 0 && PadPointerSpeed(std::fabs(Pad.axisY)) == 0) {
    Pad.carryX = Pad.carryY = 0;
    return false;
  }
  int32_t newX = std::clamp(x + Step(Pad.axisX, dt, Pad.carryX), 0, kScreenWidth - 1);
  int32_t newY = std::clamp(y + Step(Pad.axisY, dt, Pad.carryY), 0, kScreenHeight - 1);
  bool moved = newX != x || newY != y;
  x = newX;
  y = newY;
  return moved;
}

void PadRelease() {
  Pad.buttons.fill(false);
  Pad.axisX = Pad.axisY = 0;
  Apply();
}

}  // namespace tarvel
