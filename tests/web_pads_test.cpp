// The page's pads in the Gamepad API's standard layout drive the same
// controls as the window's pads.
#include "platform/web_pads.h"

#include <vector>

#include "platform/keys.h"
#include "platform/pad.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

// Feeds made-up readings to TakePadReadings and checks the result in the shared Input state and in
// the keys ReadKey hands out. Each test starts from blank readings and a fresh Input. Input is
// reset last in SetUp, so the reset also covers whatever the two calls before it leave there.
class WebPadsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    TakePadReadings({});
    PadRelease();
    Input = InputState{};
  }
  // Pad({}) still sets the first field to true, so it stands for a pad with nothing pressed; the
  // pulled-out test passes {} instead.
  static WebPadReading Pad(const std::vector<int>& held, double x = 0, double y = 0) {
    WebPadReading reading{true, {}, x, y};
    for (int b : held)
      reading.buttons[b] = true;
    return reading;
  }
  static std::array<WebPadReading, kWebPadSlots> InSlot(int slot, const WebPadReading& reading) {
    std::array<WebPadReading, kWebPadSlots> readings{};
    readings[slot] = reading;
    return readings;
  }
};

// By the standard layout's indices: A 0, B 1, X 2, Y 3, shoulders and
// triggers 4 to 7, Back 8, Start 9, the sticks' clicks 10 and 11, the D-pad
// 12 to 15.
TEST_F(WebPadsTest, EachButtonHoldsWhatTheWindowsPadHolds) {
  struct Case {
    int index;
    std::vector<int32_t> held;
    int32_t buttons;
  } cases[] = {
      {0, {kKeyUp, kKeySpace}, 1},
      {1, {kKeyEsc}, 0},
      {2, {}, 0},
      {3, {kKeyH}, 0},
      {4, {}, 0},
      {7, {}, 0},
      {8, {kKeyEsc}, 0},
      {9, {kKeyP, kKeyEnter}, 0},
      {11, {}, 0},
      {12, {kKeyUp}, 0},
      {13, {kKeyDown}, 0},
      {14, {kKeyLeft}, 0},
      {15, {kKeyRight}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    TakePadReadings(InSlot(1, Pad({c.index})));
    int held = 0;
    // Counting over all codes catches extra keys: button 0 must give exactly 2, so a third held
    // key fails even with up and space both held.
    for (int code = 0; code < kKeyCount; ++code)
      held += Input.held[code];
    EXPECT_EQ(held, static_cast<int>(c.held.size()));
    for (int32_t code : c.held)
      EXPECT_TRUE(Input.held[code]) << code;
    EXPECT_EQ(Input.buttons, c.buttons);
    TakePadReadings(InSlot(1, Pad({})));
    EXPECT_EQ(Input.buttons, 0);
    for (int32_t code : c.held)
      EXPECT_FALSE(Input.held[code]) << code;
  }
}

TEST_F(WebPadsTest, TheLeftStickHoldsTheCursorKeysPastHalfDeflection) {
  TakePadReadings(InSlot(0, Pad({}, -0.7, 0.2)));
  EXPECT_TRUE(Input.held[kKeyLeft]);
  EXPECT_FALSE(Input.held[kKeyDown]);
  // No centred reading comes between, so this one call has to drop left (0.1) and take up down
  // (0.9).
  TakePadReadings(InSlot(0, Pad({}, 0.1, 0.9)));
  EXPECT_FALSE(Input.held[kKeyLeft]);
  EXPECT_TRUE(Input.held[kKeyDown]);
}

TEST_F(WebPadsTest, APadPulledOutLetsGoOfWhatItHeld) {
  // Button 14 holds left while the stick at 0.8 holds right, so both sources must let go.
  TakePadReadings(InSlot(2, Pad({0, 14}, 0.8, 0)));
  EXPECT_TRUE(Input.held[kKeyLeft] && Input.held[kKeyRight] && Input.buttons == 1);
  TakePadReadings({});
  EXPECT_FALSE(Input.held[kKeyLeft] || Input.held[kKeyRight] || Input.held[kKeySpace]);
  EXPECT_EQ(Input.buttons, 0);
}

TEST_F(WebPadsTest, AReadingThatDidNotChangeChangesNothing) {
  TakePadReadings(InSlot(0, Pad({1})));
  // Taking the first press here leaves an empty result below to prove that no second one was
  // queued.
  EXPECT_EQ(ReadKey(), "\x1B");
  TakePadReadings(InSlot(0, Pad({1})));
  EXPECT_EQ(ReadKey(), "");  // no second press
  EXPECT_TRUE(Input.held[kKeyEsc]);
}

}  // namespace
}  // namespace tarvel
