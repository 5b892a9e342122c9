// Test support: the scripted platform's hook, run by the test, and a fixture
// that gives each test a fresh screen and input state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "gfx/screen.h"

namespace tarvel {

// Runs action once, at the first platform call at or after this virtual time
// (microseconds since the screen was opened).
void AtMicros(int64_t micros, std::function<void()> action);
int64_t NowMicros();
// Runs watcher at every platform call until the next test.
void EveryCall(std::function<void()> watcher);

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

// The pixel at (x, y) of the frame buffer.
inline Pixel At(int x, int y) {
  return Screen[y * kScreenWidth + x];
}

}  // namespace tarvel
