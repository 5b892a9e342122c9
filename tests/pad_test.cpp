/*
 * Feeds button and stick changes to the pad layer and reads the outcome from the global Input, the
 * key buffer, KeyHeld and PollMouse. A change presses or releases keys in Input at once, while the
 * pointer moves in calls to PadMovePointer, which take the time in seconds. Input is shared by the
 * tests, so the fixture renews it before each one.
 */
#include "platform/pad.h"

#include <string>

#include "platform/keys.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class PadTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    PadRelease();
    Input = InputState{};
    // Set after the assignment, which would otherwise put the default back.
    Input.focused = true;
  }
  // What the key buffer holds, as ReadKey gives it.
  static std::string Buffer() {
    // Reading empties the buffer, so a second call gives just what was typed since the first.
    std::string all;
    for (std::string key = ReadKey(); !key.empty(); key = ReadKey())
      all += key;
    return all;
  }
};

TEST_F(PadTest, EachControlHoldsItsKeysAndButtonAndTypesWhatThoseKeysType) {
  struct Case {
    PadButton button;
    std::vector<int32_t> held;
    int32_t buttons;
    std::string typed;
  } cases[] = {
      {PadButton::A, {kKeyUp, kKeySpace}, 1, "\xFFH"},
      {PadButton::Start, {kKeyP, kKeyEnter}, 0, "\r"},
      {PadButton::B, {kKeyEsc}, 0, "\x1B"},
      {PadButton::Back, {kKeyEsc}, 0, "\x1B"},
      {PadButton::Y, {kKeyH}, 0, ""},
      {PadButton::DpadUp, {kKeyUp}, 0, "\xFFH"},
      {PadButton::DpadDown, {kKeyDown}, 0, "\xFFP"},
      {PadButton::DpadLeft, {kKeyLeft}, 0, "\xFFK"},
      {PadButton::DpadRight, {kKeyRight}, 0, "\xFFM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    PadButtonChange(c.button, true);
    int heldCount = 0;
    // Counting over all codes catches a key held beyond the listed ones: A must hold two, not
    // three.
    for (int code = 0; code < kKeyCount; ++code)
      heldCount += Input.held[code];
    EXPECT_EQ(heldCount, static_cast<int>(c.held.size()));
    for (int32_t code : c.held)
      EXPECT_TRUE(Input.held[code]) << code;
    EXPECT_EQ(Input.buttons, c.buttons);
    // This also empties the buffer for the next case, where anything typed by the release below
    // would show up.
    EXPECT_EQ(Buffer(), c.typed);
    PadButtonChange(c.button, false);
    for (int32_t code : c.held)
      EXPECT_FALSE(Input.held[code]) << code;
    EXPECT_EQ(Input.buttons, 0);
  }
}

TEST_F(PadTest, AKeyHeldByTwoControlsStaysDownUntilBothLetGo) {
  PadButtonChange(PadButton::A, true);
  PadButtonChange(PadButton::DpadUp, true);
  PadButtonChange(PadButton::A, false);
  EXPECT_TRUE(Input.held[kKeyUp]);
  EXPECT_FALSE(Input.held[kKeySpace]);
  EXPECT_EQ(Buffer(), "\xFFH");  // one press, one entry
  PadButtonChange(PadButton::DpadUp, false);
  EXPECT_FALSE(Input.held[kKeyUp]);
}

TEST_F(PadTest, TheStickHoldsTheCursorKeysPastHalfDeflectionButNeverUp) {
  struct Case {
    PadAxis axis;
    double deflection;
    int32_t held;  // -1: none
  } cases[] = {
      {PadAxis::LeftX, -0.49, -1},      {PadAxis::LeftX, -0.51, kKeyLeft},
      {PadAxis::LeftX, 0.8, kKeyRight}, {PadAxis::LeftY, 0.6, kKeyDown},
      {PadAxis::LeftY, -1.0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deflection);
    PadAxisChange(c.axis, c.deflection);
    // For a held of -1 no code matches, so all four keys must be up.
    for (int32_t code : {kKeyLeft, kKeyRight, kKeyDown, kKeyUp})
      EXPECT_EQ(Input.held[code], code == c.held) << code;
    PadAxisChange(c.axis, 0);
    EXPECT_FALSE(Input.held[kKeyLeft] || Input.held[kKeyRight] || Input.held[kKeyDown]);
  }
}

// The press rules of the screen layer see the pad as they see the keyboard:
// a key already down when a screen begins counts only once let go.
TEST_F(PadTest, AControlHeldIntoAScreenActsOnlyOncePressedAgain) {
  PadButtonChange(PadButton::B, true);
  BeginScreen();
  EXPECT_EQ(KeyHeld(kKeyEsc), 0);
  PadButtonChange(PadButton::B, false);
  EXPECT_EQ(KeyHeld(kKeyEsc), 0);
  PadButtonChange(PadButton::B, true);
  EXPECT_EQ(KeyHeld(kKeyEsc), -1);
  // PollMouse gives -1 for the buttons while the pointer is outside, which would hide the 0 and 1
  // expected below.
  Input.mouseInside = true;
  PadButtonChange(PadButton::A, true);
  BeginScreen();
  EXPECT_EQ(PollMouse().buttons, 0);
  PadButtonChange(PadButton::A, false);
  PadButtonChange(PadButton::A, true);
  EXPECT_EQ(PollMouse().buttons, 1);
}

TEST_F(PadTest, ThePointerGoesByElapsedTimeFasterTheFurtherTheStickIsPushed) {
  EXPECT_EQ(PadPointerSpeed(0.1), 0);  // inside the dead zone
  EXPECT_GT(PadPointerSpeed(0.3), 0);
  EXPECT_LT(PadPointerSpeed(0.3), 100);  // a light push can aim at a pixel
  EXPECT_LT(PadPointerSpeed(0.6), PadPointerSpeed(0.9));
  // Half a second at full deflection moves as far in 5 steps as in 500.
  int distances[2] = {};
  int steps[2] = {5, 500};
  for (int run = 0; run < 2; ++run) {
    int32_t x = 100, y = 100;
    double t = 1000.0 * (run + 1);
    PadMovePointer(t, x, y);  // at rest: starts the clock
    PadAxisChange(PadAxis::LeftX, 1);
    // The steps last 0.1 s or 1 ms. As x is an integer, fractions of a pixel must carry over
    // between calls, or 500 short steps would fall behind 5 long ones.
    for (int i = 1; i <= steps[run]; ++i)
      PadMovePointer(t + 0.5 * i / steps[run], x, y);
    // Back at rest, so that the next run's first call again starts the clock without moving.
    PadAxisChange(PadAxis::LeftX, 0);
    distances[run] = x - 100;
    EXPECT_EQ(y, 100);
  }
  // Holds while half a second of travel stays under 539 pixels, the way from 100 to the edge at
  // 639.
  EXPECT_NEAR(distances[0], PadPointerSpeed(1) / 2, 1);
  EXPECT_NEAR(distances[1], distances[0], 1);
}

TEST_F(PadTest, ThePointerStopsAtTheFrameEdgeAndALongStallDoesNotFlingIt) {
  int32_t x = 630, y = 5;
  PadMovePointer(50.0, x, y);
  PadAxisChange(PadAxis::LeftX, 1);
  PadAxisChange(PadAxis::LeftY, -1);
  EXPECT_TRUE(PadMovePointer(50.1, x, y));
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 0);
  x = 300;
  PadAxisChange(PadAxis::LeftY, 0);
  PadMovePointer(80.0, x, y);  // 30 s later
  // A tenth of a second's travel is the most a late call may add, plus one pixel for rounding.
  EXPECT_LE(x, 300 + PadPointerSpeed(1) * 0.1 + 1);
}

}  // namespace
}  // namespace tarvel
