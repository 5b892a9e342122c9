// The program's last picture: what it draws just before it ends reaches the
// window through the one last refresh, and a screenshot timed after the end
// shows it.
#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/screen.h"
#include "support/drawn_on_shot.h"
#include "support/game_dir.h"
#include "support/png_read.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

TEST(ProgramEndE2eTest, ExitsFarewellOnTheMainMenuShowsInTheLastPicture) {
  GameDir scratch("program-end", {Share::Link, Share::Link, DataStart::Empty});
  // EXIT is the menu's fourth row; the click prints the farewell into the text
  // grid outside a frame and ends the program straight after.
  RunResult r = RunScriptText(scratch.root(),
                              "start RunMainMenu\nat 500\nmouse 300 350\nat 600\nclick left\n"
                              "at 3000\nscreenshot end.png\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.rfind("state t=", 0), 0u) << r.out;
  EXPECT_LT(std::stoi(r.out.substr(8)), 1000) << "the program ended before the screenshot's time";
  Picture shot;
  ASSERT_TRUE(ReadPicture((scratch.root() / "end.png").string(), shot));
  EXPECT_TRUE(ShotShowsDrawing(shot, [] {
    LocateText(1, 1);
    PrintText("Right.BYE.", true);
  }));
  // The rest is the menu's last frame: the farewell is drawn over it.
  EXPECT_FALSE(ShotShowsDrawing(shot, [] { ClearScreen(); }));
}

}  // namespace
}  // namespace tarvel
