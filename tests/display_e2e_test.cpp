// The window's size and the pad end to end: the real program on the scripted
// platform, clicked at window pixels of letterboxed frames and played with
// pad input alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/high_scores.h"
#include "support/game_dir.h"
#include "support/png_read.h"
#include "support/script_run.h"
#include "support/text_on_shot.h"

namespace tarvel {
namespace {

class DisplayE2eTest : public ::testing::Test {
 protected:
  RunResult Run(const std::string& script) {
    return RunScriptText(dir_.root(), "clock 1766275200\nat 2000\n" + script);
  }
  Picture Shot(const std::string& name) {
    Picture p;
    EXPECT_TRUE(ReadPicture((dir_.root() / name).string(), p)) << name;
    return p;
  }
  GameDir dir_{"display"};
};

// Frame (300, 230 + 40 (row - 1)) is the middle of each main menu row; each
// window names where that frame pixel's area starts.
struct Scale {
  const char* name;
  int width, height;
  int x;              // window x of frame x 300
  int y[4];           // window y of frame y 230, 270, 310, 350
  int barX, barY[2];  // two window pixels on the bars
};
const Scale kScales[] = {
    {"1", 640, 480, 300, {230, 270, 310, 350}, -1, {-1, -1}},
    {"2", 1280, 960, 600, {460, 540, 620, 700}, -1, {-1, -1}},
    {"3", 1920, 1440, 900, {690, 810, 930, 1050}, -1, {-1, -1}},
    {"1.5 bars left and right", 1100, 720, 520, {345, 405, 465, 525}, 30, {345, 345}},
    {"1.5 bars above and below", 960, 900, 450, {435, 495, 555, 615}, 450, {40, 860}},
};

std::string ClickAt(int x, int y) {
  return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\nclick left\n";
}

// A click on a row shows what the same click at scale 1 shows, pixel for
// pixel; a click on EXIT ends the program with 0.
TEST_F(DisplayE2eTest, AClickAtTheWindowPixelsOfAMenuRowChoosesThatRowAtEveryScale) {
  for (int row = 0; row < 4; ++row) {
    std::string tail = "wait 500\nscreenshot row.png\nend 9\n";
    RunResult plain = Run(ClickAt(300, 230 + 40 * row) + tail);
    Picture expected = Shot("row.png");
    EXPECT_EQ(plain.status, row == 3 ? 0 : 9);
    for (const auto& s : kScales) {
      SCOPED_TRACE(testing::Message() << "scale " << s.name << ", row " << row + 1);
      std::string script = "window " + std::to_string(s.width) + " " + std::to_string(s.height);
      script += "\n" + ClickAt(s.x, s.y[row]);
      script += tail;
      RunResult scaled = Run(script);
      EXPECT_EQ(scaled.status, plain.status);
      EXPECT_EQ(Shot("row.png").pixels, expected.pixels);
    }
  }
}

// On the bars the pointer is outside: nothing is hovered or chosen, and the
// pointer picture stands at (-1, -1) as it does with the pointer out.
TEST_F(DisplayE2eTest, ClicksOnTheBarsChooseNothing) {
  ASSERT_EQ(Run("mouse out\nwait 500\nscreenshot out.png\nend 9\n").status, 9);
  Picture out = Shot("out.png");
  for (const auto& s : kScales) {
    if (s.barX < 0) continue;
    for (int barY : s.barY) {
      SCOPED_TRACE(testing::Message() << s.name << " at " << s.barX << "," << barY);
      std::string window = "window " + std::to_string(s.width) + " " + std::to_string(s.height);
      RunResult r =
          Run(window + "\n" + ClickAt(s.barX, barY) + "wait 500\nscreenshot bar.png\nend 9\n");
      EXPECT_EQ(r.status, 9);
      EXPECT_EQ(Shot("bar.png").pixels, out.pixels);
    }
  }
}

TEST_F(DisplayE2eTest, APadAlonePlaysFromTheMainMenuThroughAGameAndItsTableBack) {
  RunResult r = RunScript(dir_.root(), TARVEL_SCRIPTS_DIR "/pad_run.tvs");
  EXPECT_EQ(r.status, 0) << "EXIT on the main menu was not reached";
  auto states = OutputLines(r.out, "state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["score"], "30");
  EXPECT_EQ(states[0]["ingame"], "-1");
  EXPECT_TRUE(ShowsText(Shot("results.png"), 100, 280, "Score : 30"));
  // The empty name entered with Start was stored with the score.
  std::filesystem::current_path(dir_.root());
  HighScoreEntry first = LoadHighScores()[1];
  EXPECT_EQ(first.score, 30);
  EXPECT_EQ(first.name, "");
}

}  // namespace
}  // namespace tarvel
