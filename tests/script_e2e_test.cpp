// tarvel-script end to end: the real program, its output files and status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/high_scores.h"
#include "support/game_dir.h"
#include "support/png_read.h"
#include "support/script_run.h"
#include "support/text_on_shot.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// Nothing of the game's files unless a test lays them out: the program runs without them.
class ScriptE2eTest : public ::testing::Test {
 protected:
  // Both helpers run in the same root, so relative output names land there and files from one run
  // are still present for the next run of the same test.
  RunResult Run(const std::string& scriptPath) { return RunScript(root(), scriptPath); }
  RunResult RunText(const std::string& text) { return RunScriptText(root(), text); }
  const fs::path& root() const { return dir_.root(); }
  GameDir dir_{"e2e", {Share::Leave, Share::Leave, DataStart::Absent}};
};

TEST_F(ScriptE2eTest, TheSplashPlaysThenTheMenuEndsOnEsc) {
  RunResult r = Run(TARVEL_SCRIPTS_DIR "/splash.tvs");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* file : {"splash.png", "splash-frame.png"}) {
    Picture shot;
    ASSERT_TRUE(ReadPicture((root() / file).string(), shot)) << file;
    // The size is asserted first because the far corner read below, 639 by 479, is the last pixel
    // of exactly this size.
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_EQ(shot.At(0, 0), 0xFFC80000u) << file;  // outside the logo
    EXPECT_EQ(shot.At(639, 479), 0xFFC80000u) << file;
  }
  Picture end;
  ASSERT_TRUE(ReadPicture((root() / "end.png").string(), end));
  EXPECT_TRUE(std::all_of(end.pixels.begin(), end.pixels.end(),
                          [](uint32_t p) { return p == 0xFF000000; }));
}

// Two separate program runs share one directory. The first stores the score and the second can
// show it only from what was stored, as nothing in memory survives between them.
TEST_F(ScriptE2eTest, AHighScoreIsTypedStoredAndKeptForTheNextVisit) {
  dir_.LayOut(kOnlyData);
  // The script types two spaces, "Zoe,ignored" and a carriage return. The stored name is checked
  // as "Zoe", so the leading spaces and everything from the comma on must be dropped.
  RunResult entry = RunText(
      "start RunHighScoreScreen 250 37\n"
      "at 300\ntype \"  Zoe,ignored\\r\"\n"
      "at 800\nkey down Esc\n");
  ASSERT_EQ(entry.status, 0) << entry.err;
  dir_.LayOut({Share::Link, Share::Leave, DataStart::Absent});
  RunResult view =
      RunText("start RunHighScoreScreen 0\nat 250\nscreenshot view.png\nat 300\nkey down Esc\n");
  ASSERT_EQ(view.status, 0) << view.err;
  Picture shot;
  ASSERT_TRUE(ReadPicture((root() / "view.png").string(), shot));
  EXPECT_TRUE(ShowsText(shot, 125, 110, "1. ZOE"));  // the name in upper case
  EXPECT_FALSE(ShowsText(shot, 125, 110, "1. Zoe"));
  // LoadHighScores takes no path, so the working directory is moved to the root for the call and
  // then out of it again.
  fs::current_path(root());
  HighScoreTable table = LoadHighScores();
  fs::current_path(fs::temp_directory_path());
  EXPECT_EQ(table[1].name, "Zoe");
  EXPECT_EQ(table[1].score, 250);
  EXPECT_EQ(table[1].time, 37);
  EXPECT_EQ(table[2].score, 0);
}

TEST_F(ScriptE2eTest, TheSameScriptGivesTheSameBytes) {
  std::string script = "at 1000\nstate\nscreenshot a.png\nend\n";
  RunResult first = RunText(script);
  // Both runs write a.png, so the first picture has to be read before the second run replaces it.
  std::string shot = Slurp(root() / "a.png");
  RunResult second = RunText(script);
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.out.rfind("state t=", 0), 0u) << first.out;
  // Two empty strings would also compare equal, so the picture must have content for the
  // comparison to mean anything.
  EXPECT_FALSE(shot.empty());
  EXPECT_EQ(shot, Slurp(root() / "a.png"));
}

TEST_F(ScriptE2eTest, EndStopsTheProgramWithItsStatus) {
  // The screenshot is timed before the program's own end, so it is taken at
  // its time: before anything was presented, the window is still black.
  RunResult r = RunText("screenshot early.png\nend 7\n");
  // Status 7 can be told apart from the 0 of a normal finish and the 2 of a refused script.
  EXPECT_EQ(r.status, 7) << r.err;
  Picture early;
  ASSERT_TRUE(ReadPicture((root() / "early.png").string(), early));
  EXPECT_EQ(early.At(280, 155), 0xFF000000u);
}

TEST_F(ScriptE2eTest, BadScriptsAreRefusedWithTheirLine) {
  RunResult bad = RunText("wait 5\nfly away\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("script.tvs:2: unknown"), std::string::npos) << bad.err;
  RunResult unknown = RunText("start NoSuchScreen\n");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("no screen named NoSuchScreen"), std::string::npos) << unknown.err;
  RunResult missing = Run((root() / "absent.tvs").string());
  EXPECT_EQ(missing.status, 2);
  // The script itself is well formed; what fails is the output path, whose directories do not
  // exist.
  RunResult unwritable = RunText("at 10\nscreenshot no/such/dir/x.png\n");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

}  // namespace
}  // namespace tarvel
