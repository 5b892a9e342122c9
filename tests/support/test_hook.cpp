/*
 * Runs test callbacks from inside platform calls, in order of virtual time, and resets the shared
 * input and screen before each test.
 */
#include "support/test_hook.h"

#include <map>

#include "platform/scripted_platform.h"

namespace tarvel {

namespace {

std::multimap<int64_t, std::function<void()>> Pending;
std::function<void()> Watcher;

}  // namespace

void PlatformHook() {
  if (Watcher) Watcher();
  while (!Pending.empty() && Pending.begin()->first <= Scripted.micros) {
    // Taken out of the map before it runs, because an action may call AtMicros and change the map.
    auto action = std::move(Pending.begin()->second);
    Pending.erase(Pending.begin());
    action();
  }
}

void AtMicros(int64_t micros, std::function<void()> action) {
  Pending.emplace(micros, std::move(action));
}

int64_t NowMicros() {
  return Scripted.micros;
}

void EveryCall(std::function<void()> watcher) {
  Watcher = std::move(watcher);
}

void ScreenTest::SetUp() {
  // Set only after both opens succeed, so a failed start is tried again by the next test.
  static bool opened = false;
  if (!opened) {
    std::string why;
    ASSERT_TRUE(PlatformStart(0, nullptr, why));
    ASSERT_TRUE(OpenScreen(why));
    opened = true;
  }
  Pending.clear();
  Watcher = nullptr;
  Input = InputState{};
  Input.focused = true;
  UnlockScreen();
  ClearScreen();
}

}  // namespace tarvel
