// The driver's input: actions made of timed steps that set the scripted
// platform's input record, played one at a time from the hook.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/keys.h"

namespace tarvel {

struct Step {
  int64_t delayMicros;               // after the step before it is done
  std::function<bool(int64_t)> run;  // given the time; false: not done, tried again later
};

// What an action is for, as far as the record of the run cares.
enum class Intent { Other, Mode, EndGame, OptionRow, Name, Exit };

struct Action {
  std::deque<Step> steps;
  bool changesScreen = false;  // the driver waits for another screen before the next action
  int64_t changeTimeoutMicros = 3'000'000;
  Intent intent = Intent::Other;
  int arg = 0;  // the mode, the options row or the name's length
};

class ActionBuilder {
 public:
  ActionBuilder& Wait(double ms);
  ActionBuilder& Mouse(int x, int y);
  ActionBuilder& Click(int x, int y, double holdMs);
  ActionBuilder& Press(int scancode, double holdMs);
  ActionBuilder& KeyDown(int scancode);
  ActionBuilder& KeyUp(int scancode);
  // Held until the program has read the key's buffer entry (or `mostMs` passed):
  // for screens that test only the held state, so the next screen never sees it.
  ActionBuilder& PressUntilRead(int scancode, double mostMs);
  ActionBuilder& Type(const std::string& text, double gapMs);
  // A step of the caller's own, run until it returns true.
  ActionBuilder& Then(std::function<bool(int64_t)> run);
  Action Changes(double timeoutMs = 3000);
  Action Stays();
  ActionBuilder& For(Intent intent, int arg = 0);

 private:
  Action action_;
  int64_t delay_ = 0;
};

class Player {
 public:
  void Start(Action action);
  // Runs the steps that are due; true on the call that finishes the action.
  bool Tick(int64_t now);
  bool Busy() const { return !steps_.empty(); }
  // Drops the rest of the action; what it holds stays held.
  void Stop() { steps_.clear(); }

 private:
  std::deque<Step> steps_;
  int64_t readyAt_ = -1;  // -1: the first step starts at the next call
};

}  // namespace tarvel
