/*
 * Checks when drawing reaches the display by comparing the drawn screen with the pixels the
 * scripted platform was last shown. A locked frame stays hidden until the refresh after its
 * unlock, and unlocked drawing appears at the next one. WaitVSync must therefore come between
 * drawing and looking.
 */
#include "platform/scripted_platform.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class PresentationTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    WaitVSync();
    WaitVSync();
  }
  static Pixel Shown(int x, int y) { return Scripted.pixels[y * kScreenWidth + x]; }
};

TEST_F(PresentationTest, AFrameShowsOnlyAtTheFirstRefreshAfterItsUnlock) {
  LockScreen();
  LockScreen();  // a second lock changes nothing
  FillBox(0, 0, 9, 9, 0xFFFFFFFF);
  // Long enough for several refreshes, none of which may show the box.
  SleepMs(100);
  EXPECT_EQ(Shown(5, 5), 0xFF000000u);
  UnlockScreen();
  WaitVSync();
  EXPECT_EQ(Shown(5, 5), 0xFFFFFFFFu);
}

TEST_F(PresentationTest, DrawingOutsideAFrameShowsByItself) {
  FillBox(0, 100, 9, 109, 0xFF00FF00);
  PrintText("A", false);
  WaitVSync();
  EXPECT_EQ(Shown(5, 105), 0xFF00FF00u);
  EXPECT_EQ(Shown(2, 0), Screen[2]);
}

TEST_F(PresentationTest, UnlockWithoutALockPresentsTheWholeScreen) {
  Screen[479 * kScreenWidth + 639] = 0xFF123456;  // written behind the layer's back
  UnlockScreen();
  WaitVSync();
  EXPECT_EQ(Shown(639, 479), 0xFF123456u);
}

TEST_F(PresentationTest, RefreshesComeAtTheDisplayRate) {
  int64_t before = Scripted.presents;
  for (int i = 0; i < 60; ++i) {
    // A new colour each round gives every refresh something to present.
    FillBox(0, 0, 0, 0, 0xFF000000 | i);
    SleepMs(1000.0 / 60);
  }
  int64_t shown = Scripted.presents - before;
  EXPECT_GE(shown, 55);
  EXPECT_LE(shown, 61);
}

TEST(EndProgramTest, EndsWithTheGivenStatus) {
  // Runs in a child process, so ending the program does not end the test run.
  EXPECT_EXIT(EndProgram(3), testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace tarvel
