// Whole games through tarvel-script: the real program with the generated
// pictures and a fixed clock, so every piece is fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/game_dir.h"
#include "support/png_read.h"
#include "support/script_run.h"
#include "support/text_on_shot.h"

namespace tarvel {
namespace {

// The words "name=value" of the first (or the last) output line that starts with the prefix.
// The words of the first line with the prefix, or of the last one.
OutputWords Fields(const std::string& out, const std::string& prefix, bool last = false) {
  auto lines = OutputLines(out, prefix);
  if (lines.empty()) return {};
  return last ? lines.back() : lines.front();
}

std::string Lines(const std::string& out, const std::string& prefix) {
  std::istringstream lines(out);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) kept += line + "\n";
  }
  return kept;
}

class GameE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { Options("-1,0,0.15,-1,0"); }

  // Background, Music, FallSpeed, Alpha, Reverse.
  void Options(const std::string& line) {
    std::ofstream(dir_.data() / "options.ini") << line << "\n";
  }
  RunResult Run(const std::string& scriptPath) { return RunScript(dir_.root(), scriptPath); }
  RunResult RunText(const std::string& text) { return RunScriptText(dir_.root(), text); }
  Picture Shot(const std::string& file) {
    Picture shot;
    EXPECT_TRUE(ReadPicture((dir_.root() / file).string(), shot)) << file;
    return shot;
  }
  GameDir dir_{"game"};
};

// Any change to scoring, the timing or the random draws shows at the exact landing.
TEST_F(GameE2eTest, AScriptedArcadeGameReplaysLandingByLanding) {
  Options("-1,-1,0.15,-1,0");
  RunResult r = Run(TARVEL_SCRIPTS_DIR "/game_replay.tvs");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out, "landing "), Slurp(TARVEL_SCRIPTS_DIR "/game_replay.expected"));
}

// Settings a hand-edited file can hold: a fall speed below zero or beyond a
// double. The piece waits at the top until Down sends it to the floor.
TEST_F(GameE2eTest, AFallSpeedBelowZeroHoldsThePieceUntilDown) {
  for (const char* options : {"-1,0,-0.5,-1,0", "-1,0,1e999,-1,0"}) {
    Options(options);
    RunResult r = RunText(
        "start RunGame 1\nat 2000\nstate\nkey down Down\nat 2600\nkey up Down\n"
        "at 3000\nstate\nend\n");
    ASSERT_EQ(r.status, 0) << options << r.err;
    EXPECT_EQ(r.err, "") << options;
    auto before = Fields(r.out, "state "), after = Fields(r.out, "state ", true);
    EXPECT_EQ(before["toprow"], "1") << options;
    EXPECT_EQ(before["fallstep"], "0") << options;
    EXPECT_NE(BoardCell(after["board"], 4, 14), '0') << options << ": the first piece landed";
  }
}

TEST_F(GameE2eTest, AHorizontalRunScoresAndItsBombAndFlashShow) {
  Options("-1,0,0.15,0,0");
  RunResult r = Run(TARVEL_SCRIPTS_DIR "/game_run.tvs");
  ASSERT_EQ(r.status, 0) << r.err;
  auto state = Fields(r.out, "state ");
  EXPECT_EQ(state["score"], "130");  // the run's 100 and a streak of three in row 13
  EXPECT_EQ(state["explodes"], "2");
  EXPECT_NE(state["board"].substr(13 * 7), "1234567");
  constexpr uint32_t kGreen = 0xFF00FF00;
  // A run in row 14 puts its bomb at (210, 180), over the panel.
  EXPECT_EQ(Shot("before.png").At(255, 245), kGreen);
  EXPECT_NE(Shot("bomb.png").At(255, 245), kGreen);
  Picture flash = Shot("flash.png");
  EXPECT_EQ(flash.At(0, 0), 0xFFFFFF00u);
  EXPECT_EQ(flash.At(639, 479), 0xFFFFFF00u);
}

TEST_F(GameE2eTest, APieceOnTheFloorIsWrittenIntoRowsTwelveToFourteen) {
  RunResult r = RunText(
      "clock 1766275200\nstart RunGame 1\ndigest on\n"
      "at 5000\nkey down Esc\nat 6000\nend\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto first = Fields(r.out, "landing 1 ");
  auto second = Fields(r.out, "landing 2 ");
  ASSERT_EQ(first["board"], std::string(98, '0'));
  const std::string& cells = first["next"];  // "a,b,c", top to bottom
  const std::string& board = second["board"];
  ASSERT_EQ(board.size(), 98u);
  EXPECT_EQ(BoardCell(board, 4, 12), cells[0]);
  EXPECT_EQ(BoardCell(board, 4, 13), cells[2]);
  EXPECT_EQ(BoardCell(board, 4, 14), cells[4]);
  EXPECT_EQ(std::count(board.begin(), board.end(), '0'), 95);
}

TEST_F(GameE2eTest, EscEndsTheGameWithItsResultsThenTheHighScores) {
  RunResult r = RunText(
      "clock 1766275200\nstart RunGame 3\n"
      "at 2600\nkey down Esc\nat 2700\nkey up Esc\n"
      "at 3400\nstate\nscreenshot results.png\nkey down Esc\n"
      "at 3500\nkey up Esc\nat 4200\nkey down Esc\nat 9000\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto results = Fields(r.out, "state ");
  EXPECT_EQ(results["elapsed"], "3");  // the last falling frame, at about 2.6 s
  EXPECT_EQ(results["ingame"], "-1");
  Picture shot = Shot("results.png");
  EXPECT_TRUE(ShowsText(shot, 100, 280, "Score : 0"));
  EXPECT_TRUE(ShowsText(shot, 100, 290, "Time : 3 seconds"));
  EXPECT_TRUE(ShowsText(shot, 100, 300, "Explosions : 0"));
  EXPECT_TRUE(ShowsText(shot, 100, 310, "Press Escape to continue"));
  // Esc on the high score table ends the game's screens: the game is marked over and
  // the run ends there.
  auto after = Fields(r.out, "state ", true);
  EXPECT_EQ(after["ingame"], "0");
  EXPECT_LT(std::stoi(after["t"]), 4400);
}

TEST_F(GameE2eTest, ThePauseDrawsItsMessageAtThePointerAndEscThereEndsTheProgram) {
  RunResult r = RunText(
      "clock 1766275200\nstart RunGame 1\nat 500\nmouse 200 100\n"
      "at 1000\nkey down P\nat 1150\nkey up P\n"
      "at 1700\nscreenshot pause.png\nkey down Esc\n"
      "at 9000\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto last = Fields(r.out, "state ");
  EXPECT_LT(std::stoi(last["t"]), 1800) << "the program ended in the pause";
  EXPECT_EQ(last["ingame"], "-1") << "no results were shown";
  EXPECT_TRUE(ShowsText(Shot("pause.png"), 240, 110, "Game Paused! Press P to Continue!"));
}

struct DeadlineCase {
  const char* mode;
  int deadline;
  const char* fallSpeed;  // slow enough that the field cannot fill before the deadline
  const char* results;
};

TEST_F(GameE2eTest, AMissedDeadlineShowsItsMessageThenTheResults) {
  // A slow fall: few landings, no explosions and no score before the deadline.
  for (DeadlineCase c : {DeadlineCase{"2", 60, "0.01", "Time : 60 seconds"},
                         DeadlineCase{"3", 120, "0.005", "Time : 120 seconds"}}) {
    Options(std::string("-1,0,") + c.fallSpeed + ",0,0");
    const int d = c.deadline * 1000;
    RunResult r =
        RunText("clock 1766275200\nstart RunGame " + std::string(c.mode) + "\nat " +
                std::to_string(d - 1000) + "\nstate\n" + "at " + std::to_string(d + 3500) +
                "\nscreenshot message.png\n" + "key down Space\nat " + std::to_string(d + 5000) +
                "\nstate\nscreenshot results.png\nkey down Esc\n" + "at " +
                std::to_string(d + 5600) + "\nend\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto before = Fields(r.out, "state ");
    EXPECT_EQ(before["score"], "0") << c.mode;
    EXPECT_EQ(before["explodes"], "0") << c.mode;
    EXPECT_TRUE(ShowsText(Shot("message.png"), 100, 240, "Press space to continue")) << c.mode;
    Picture results = Shot("results.png");
    EXPECT_TRUE(ShowsText(results, 100, 290, c.results)) << c.mode;
    EXPECT_TRUE(ShowsText(results, 100, 280, "Score : 0")) << c.mode;
  }
}

// The deadline is an equality on falling frames: a pause over its whole second skips it.
// The clock runs on in the pause, so the deadline is past when play resumes,
// and the first frame at or past it still holds the time trial to its target.
TEST_F(GameE2eTest, ADeadlineSecondSpentInThePauseStillFires) {
  Options("-1,0,0.01,0,0");
  RunResult r = RunText(
      "clock 1766275200\nstart RunGame 2\n"
      "at 59000\nkey down P\nat 59200\nkey up P\n"
      "at 61000\nkey down P\nat 61200\nkey up P\n"
      "at 64000\nscreenshot over.png\nstate\nend\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto state = Fields(r.out, "state ");
  EXPECT_EQ(state["level"], "1") << "no level-up without the target";
  EXPECT_TRUE(ShowsText(Shot("over.png"), 100, 240, "Press space to continue"));
}

}  // namespace
}  // namespace tarvel
