/*
 * Builds actions as queues of delayed steps and plays them against the scripted platform's input
 * record. ActionBuilder's calls append steps, Changes or Stays hands the finished action over, and
 * Player runs the steps as their times come. A builder is spent after that hand-over, since its
 * action is moved out.
 */
#include "soak/actions.h"

#include <cmath>

#include "platform/platform.h"

namespace tarvel {

namespace {

int64_t Micros(double ms) {
  return static_cast<int64_t>(std::llround(ms * 1000));
}

// A press as the platform's events make it: held, and its key-buffer entry if it has one.
void Down(int scancode) {
  SetKeyState(scancode, true);
  KeyEntry entry{};
  if (KeyPressEntry(scancode, entry)) PushKey(entry);
}

}  // namespace

// The delay gathered by earlier Wait calls goes to this step, then starts again from 0.
ActionBuilder& ActionBuilder::Then(std::function<bool(int64_t)> run) {
  action_.steps.push_back({delay_, std::move(run)});
  delay_ = 0;
  return *this;
}

ActionBuilder& ActionBuilder::Wait(double ms) {
  delay_ += Micros(ms);
  return *this;
}

ActionBuilder& ActionBuilder::Mouse(int x, int y) {
  return Then([x, y](int64_t) {
    Input.mouseX = x;
    Input.mouseY = y;
    Input.mouseInside = true;
    return true;
  });
}

ActionBuilder& ActionBuilder::Click(int x, int y, double holdMs) {
  Mouse(x, y);
  Then([](int64_t) {
    SetButtons(Input.buttons | 1);
    return true;
  });
  Wait(holdMs);
  return Then([](int64_t) {
    SetButtons(Input.buttons & ~1);
    return true;
  });
}

ActionBuilder& ActionBuilder::KeyDown(int scancode) {
  return Then([scancode](int64_t) {
    Down(scancode);
    return true;
  });
}

ActionBuilder& ActionBuilder::KeyUp(int scancode) {
  return Then([scancode](int64_t) {
    SetKeyState(scancode, false);
    return true;
  });
}

ActionBuilder& ActionBuilder::Press(int scancode, double holdMs) {
  KeyDown(scancode);
  Wait(holdMs);
  return KeyUp(scancode);
}

ActionBuilder& ActionBuilder::PressUntilRead(int scancode, double mostMs) {
  KeyDown(scancode);
  int64_t most = Micros(mostMs);
  // The deadline is set on the step's first try, not when the action is built: with mostMs 200 and
  // a first try at 5000 ms it gives up at 5200 ms.
  Then([most, until = int64_t{-1}](int64_t now) mutable {
    if (until < 0) until = now + most;
    return Input.keys.empty() || now >= until;
  });
  return KeyUp(scancode);
}

ActionBuilder& ActionBuilder::Type(const std::string& text, double gapMs) {
  // unsigned, so that bytes above 127 do not turn negative.
  for (unsigned char c : text) {
    Then([c](int64_t) {
      PushKey({KeyKind::Char, c});
      return true;
    });
    Wait(gapMs);
  }
  return *this;
}

ActionBuilder& ActionBuilder::For(Intent intent, int arg) {
  action_.intent = intent;
  action_.arg = arg;
  return *this;
}

Action ActionBuilder::Changes(double timeoutMs) {
  action_.changesScreen = true;
  action_.changeTimeoutMicros = Micros(timeoutMs);
  return Stays();
}

// A trailing wait becomes a last step, so the action lasts as long as it says.
Action ActionBuilder::Stays() {
  if (delay_ > 0 || action_.steps.empty()) Then([](int64_t) { return true; });
  return std::move(action_);
}

void Player::Start(Action action) {
  steps_ = std::move(action.steps);
  readyAt_ = -1;
}

// Each delay counts from the call that finished the step before, so late calls push the rest back.
// Steps without a delay run in the same call; one that returns false is tried again at the next.
bool Player::Tick(int64_t now) {
  if (steps_.empty()) return false;
  if (readyAt_ < 0) readyAt_ = now + steps_.front().delayMicros;
  while (!steps_.empty() && now >= readyAt_) {
    if (!steps_.front().run(now)) return false;
    steps_.pop_front();
    if (!steps_.empty()) readyAt_ = now + steps_.front().delayMicros;
  }
  return steps_.empty();
}

}  // namespace tarvel
