// The menus, options and help end to end: the real program on the scripted
// platform with the generated game files, driven past the splash by scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/game_dir.h"
#include "support/png_read.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

// The splash is over by then: 52 frames of a refresh and 10 ms each.
constexpr const char* kAfterSplash = "at 2000\n";

class MenusE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteOptions("-1,-1,0.15,-1,0\n"); }
  void WriteOptions(const std::string& bytes) {
    std::ofstream(dir_.data() / "options.ini", std::ios::binary) << bytes;
  }
  std::string Options() { return Slurp(dir_.data() / "options.ini"); }
  // Runs the script after the splash; returns the exit status.
  int Run(const std::string& script, const std::vector<std::string>& env = {}) {
    return RunScriptText(dir_.root(), "clock 1766275200\n" + std::string(kAfterSplash) + script,
                         env)
        .status;
  }
  Picture Shot(const std::string& name) {
    Picture p;
    EXPECT_TRUE(ReadPicture((dir_.root() / name).string(), p)) << name;
    return p;
  }
  GameDir dir_{"menus", {Share::Link, Share::Link, DataStart::Empty}};
};

int Brightness(uint32_t p) {
  return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
}

TEST_F(MenusE2eTest, TheHoveredRowGetsTheBarAndTheDeadRowsNone) {
  ASSERT_EQ(Run("mouse 600 100\nwait 100\nscreenshot none.png\n"
                "mouse 600 230\nwait 100\nscreenshot item1.png\n"
                "mouse 600 249\nwait 100\nscreenshot dead249.png\n"
                "mouse 600 250\nwait 100\nscreenshot dead250.png\n"
                "mouse 600 251\nwait 100\nscreenshot item2.png\n"
                "end\n"),
            0);
  Picture none = Shot("none.png"), item1 = Shot("item1.png"), item2 = Shot("item2.png");
  // The bar blends white over the rows 212 to 253 (item 1) and 252 to 293 (item 2).
  EXPECT_GT(Brightness(item1.At(20, 215)), Brightness(none.At(20, 215)) + 60);
  EXPECT_EQ(item1.At(20, 300), none.At(20, 300));
  EXPECT_GT(Brightness(item2.At(20, 290)), Brightness(none.At(20, 290)) + 60);
  for (const char* dead : {"dead249.png", "dead250.png"}) {
    Picture d = Shot(dead);
    EXPECT_EQ(d.At(20, 215), none.At(20, 215)) << dead;
    EXPECT_EQ(d.At(20, 260), none.At(20, 260)) << dead;
  }
}

TEST_F(MenusE2eTest, TheProgramEndsWithStatusZeroByExitEscOrTheCloseButton) {
  EXPECT_EQ(Run("mouse 300 350\nwait 50\nclick left\nwait 500\nend 9\n"), 0);
  EXPECT_EQ(Run("key down Esc\nwait 500\nend 9\n"), 0);
  EXPECT_EQ(Run("close\nwait 500\nend 9\n"), 0);
  // Buttons together, or the right button, choose nothing.
  EXPECT_EQ(Run("mouse 300 350\nbutton down left\nbutton down right\nwait 300\n"
                "button up left\nbutton up right\nclick right\nwait 300\nend 9\n"),
            9);
}

// Esc leaves a sub-screen; the main menu ends the program on a second press.
const std::string kEscTwice =
    "key down Esc\nwait 300\nkey up Esc\nwait 100\nkey down Esc\nwait 300\nend 9\n";

TEST_F(MenusE2eTest, OptionsStepTheFallSpeedCoupleBackgroundAndAlphaAndSave) {
  ASSERT_EQ(Run("mouse 300 270\nclick left\nwait 300\n"                        // OPTIONS
                "mouse 300 310\nclick left\nwait 100\nclick left\nwait 100\n"  // 0.2, 0.25
                "mouse 300 230\nclick left\nwait 100\n"  // BACKGROUND off, Alpha too
                "mouse 300 390\nclick left\nwait 100\n"  // REVERSE on
                "screenshot options.png\n"
                "mouse 300 430\nclick left\nwait 300\n"  // BACK
                "key down Esc\nwait 300\nend 9\n"),
            0);
  EXPECT_EQ(Options(), "0,-1,0.25,0,-1\n");
}

TEST_F(MenusE2eTest, ASettingOutsideOnAndOffFlipsToOff) {
  WriteOptions("5,-1,0.4,-1,0\n");
  ASSERT_EQ(Run("mouse 300 270\nclick left\nwait 300\n"
                "mouse 300 230\nclick left\nwait 100\n"
                "mouse 300 310\nclick left\nwait 100\n" +
                kEscTwice),
            0);
  EXPECT_EQ(Options(), "0,-1,0.45,0,0\n");
}

TEST_F(MenusE2eTest, HelpPagesTurnOnReleaseAndTheLastClickReturns) {
  ASSERT_EQ(Run("mouse 300 310\nclick left\nwait 300\nscreenshot page1.png\n"
                "button down left\nwait 200\nscreenshot held.png\nbutton up left\nwait 200\n"
                "screenshot page2.png\n"
                "click left\nwait 200\nclick left\nwait 300\nscreenshot menu.png\n"
                "key down Esc\nwait 300\nend 9\n"),
            0);
  Picture page1 = Shot("page1.png"), held = Shot("held.png"), page2 = Shot("page2.png");
  EXPECT_EQ(held.pixels, page1.pixels);  // frozen while the button is down
  EXPECT_NE(page2.pixels, page1.pixels);
  Picture menu = Shot("menu.png");
  EXPECT_NE(menu.pixels, page2.pixels);
}

TEST_F(MenusE2eTest, APointerOutsideTheWindowChoosesNothing) {
  EXPECT_EQ(Run("mouse 300 350\nmouse out\nclick left\nwait 300\nend 9\n"), 9);
}

// Esc leaves the table; still held, it is not the main menu's until pressed again.
TEST_F(MenusE2eTest, HHeldOpensTheTableAndEscHeldAfterItReturnsToTheMenu) {
  ASSERT_EQ(Run("mouse 600 100\nwait 100\nscreenshot menu.png\n"
                "key down H\nwait 300\nkey up H\nwait 200\nscreenshot table.png\n"
                "key down Esc\nwait 1500\nscreenshot back.png\nend 9\n"),
            9);
  EXPECT_NE(Shot("table.png").pixels, Shot("menu.png").pixels);
  EXPECT_EQ(Shot("back.png").pixels, Shot("menu.png").pixels);
}

// H still held when the table returns does not open it again.
TEST_F(MenusE2eTest, HStillHeldWhenTheTableReturnsDoesNotReopenIt) {
  ASSERT_EQ(Run("mouse 600 100\nwait 100\nscreenshot menu.png\n"
                "key down H\nwait 300\nkey down Esc\nwait 300\nkey up Esc\nwait 1000\n"
                "screenshot back.png\nend 9\n"),
            9);
  EXPECT_EQ(Shot("back.png").pixels, Shot("menu.png").pixels);
}

TEST_F(MenusE2eTest, TheFallSpeedCycleWrapsAfterItsLargestStep) {
  std::string clicks;
  for (int i = 0; i < 7; ++i)
    clicks += "click left\nwait 60\n";  // 0.2 ... 0.45, then 0.1
  ASSERT_EQ(Run("mouse 300 270\nclick left\nwait 300\nmouse 300 310\n" + clicks + kEscTwice), 0);
  EXPECT_EQ(Options(), "-1,-1,0.1,-1,0\n");
}

TEST_F(MenusE2eTest, MusicSwitchedOnWithoutASoundDeviceStaysOff) {
  // The file says on, so the row shows ON; off, then on again fails to start.
  ASSERT_EQ(Run("mouse 300 270\nclick left\nwait 300\nmouse 300 270\n"
                "click left\nwait 100\nclick left\nwait 100\n" +
                    kEscTwice,
                {"SDL_AUDIODRIVER=no-such-driver"}),
            0);
  EXPECT_EQ(Options(), "-1,0,0.15,-1,0\n");
}

TEST_F(MenusE2eTest, ABackClickStillHeldIsNotTakenAsExit) {
  // NEW GAME, then BACK held down: the main menu shares BACK's row with EXIT,
  // but a button held from the mode menu is not its click.
  EXPECT_EQ(Run("mouse 300 230\nclick left\nwait 300\n"
                "mouse 300 350\nbutton down left\nwait 1000\nend 9\n"),
            9);
  // BACK let go at once returns to the main menu, which goes on.
  EXPECT_EQ(Run("mouse 300 230\nclick left\nwait 300\n"
                "mouse 300 350\nbutton down left\nwait 20\nbutton up left\nmouse 300 100\n"
                "wait 500\nend 9\n"),
            9);
}

}  // namespace
}  // namespace tarvel
