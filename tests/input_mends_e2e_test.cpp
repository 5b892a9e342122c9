// One press, one action, end to end: a key or button still down from the
// screen before is not acted on again, taps shorter than a frame are kept,
// the window's close request ends the program on every screen, and a pause
// cannot skip TIMETRIAL's deadline.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "store/high_scores.h"
#include "support/game_dir.h"
#include "support/png_read.h"
#include "support/script_run.h"
#include "support/text_on_shot.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// Background, Music, FallSpeed, Alpha, Reverse.
const std::string kMenuOptions = "-1,-1,0.15,-1,0\n";
// A piece stays near the top for minutes: nothing lands unless Down sends it.
const std::string kStillOptions = "-1,-1,0.001,-1,0\n";

// The main menu once the splash is over, the pointer off every row.
const std::string kAfterSplash = "at 2000\nmouse 600 100\nwait 100\n";

// A run of the program with the settings given, in a game directory of its own.
class ScriptedRun {
 public:
  ScriptedRun(const std::string& tag, const std::string& options) : dir_("mends-" + tag) {
    std::ofstream(dir_.data() / "options.ini", std::ios::binary) << options;
  }
  RunResult Go(const std::string& script) const {
    return RunScriptText(dir_.root(), "clock 1766275200\n" + script);
  }
  Picture Shot(const std::string& file) const {
    Picture shot;
    EXPECT_TRUE(ReadPicture((dir_.root() / file).string(), shot)) << file;
    return shot;
  }
  const GameDir& dir() const { return dir_; }

 private:
  GameDir dir_;
};

enum class Leave { BackButton, Esc };

struct HeldCase {
  const char* screen;
  std::string reach;  // from the main menu to the screen
  Leave by;
  int holdMs;
  std::string after{};  // once the screen is left
};

std::string Leaving(Leave by, int holdMs) {
  const std::string hold = "wait " + std::to_string(holdMs) + "\n";
  if (by == Leave::BackButton)
    return "mouse 300 350\nbutton down left\n" + hold + "button up left\n";
  return "key down Esc\n" + hold + "key up Esc\n";
}

// The main menu acts on the button and on Esc only once they have been let
// go there: BACK shares its row with EXIT, and Esc on the main menu ends the
// program. Status 7 is the script's own end, so the program was still running.
TEST(InputMendsE2eTest, WhatLeftASubScreenIsNotActedOnAgainByTheMainMenu) {
  const std::string help = "mouse 300 310\nclick left\nwait 300\n";
  const std::string nextPage = "click left\nwait 200\n";
  const std::string table = "key down H\nwait 300\nkey up H\nwait 200\n";
  const std::vector<HeldCase> cases = {
      {"mode menu", "mouse 300 230\nclick left\nwait 300\n", Leave::BackButton, 120},
      {"mode menu", "mouse 300 230\nclick left\nwait 300\n", Leave::BackButton, 300},
      {"mode menu", "mouse 300 230\nclick left\nwait 300\n", Leave::BackButton, 1000},
      {"options", "mouse 300 270\nclick left\nwait 300\n", Leave::Esc, 30},
      {"options", "mouse 300 270\nclick left\nwait 300\n", Leave::Esc, 500},
      {"help page 1", help, Leave::Esc, 30},
      {"help page 1", help, Leave::Esc, 500},
      {"help page 2", help + nextPage, Leave::Esc, 30},
      {"help page 2", help + nextPage, Leave::Esc, 500},
      {"help page 3", help + nextPage + nextPage, Leave::Esc, 30},
      {"help page 3", help + nextPage + nextPage, Leave::Esc, 500},
      {"high score table", table, Leave::Esc, 30},
      {"high score table", table, Leave::Esc, 500},
      // H still down when the table returns does not open it again.
      {"high score table, H held", "key down H\nwait 300\n", Leave::Esc, 30,
       "wait 500\nkey up H\n"},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + ", held " + std::to_string(c.holdMs) + " ms");
    const ScriptedRun run("held", kMenuOptions);
    const RunResult r =
        run.Go(kAfterSplash + "screenshot menu.png\n" + c.reach +
               "mouse 600 100\nwait 100\nscreenshot screen.png\n" + Leaving(c.by, c.holdMs) +
               c.after + "mouse 600 100\nwait 500\nscreenshot again.png\nend 7\n");
    EXPECT_EQ(r.status, 7) << r.err;
    const Picture menu = run.Shot("menu.png");
    EXPECT_NE(run.Shot("screen.png").pixels, menu.pixels) << "the screen was reached";
    EXPECT_EQ(run.Shot("again.png").pixels, menu.pixels) << "back on the main menu";
  }
}

struct Sign {
  int x = 0;
  int y = 0;
  const char* text = nullptr;  // none: the screen has no line in the small font
};

struct CloseCase {
  const char* screen;
  std::string options;
  std::string setup;  // a start line; none starts at the main menu
  std::string reach;  // to the screen
  Sign sign = {};     // what shows that the screen was reached
  void (*check)(const GameDir&) = nullptr;
};

// The deadline falls at 60 s (TIMETRIAL) or 120 s (CHALLENGE); the message
// waits for Space from about 2.5 s after it.
const Sign kMessageSign = {100, 240, "Press space to continue"};

// CHALLENGE with its one explosion in the first four seconds (the opening of
// the CHALLENGE replay), then paused until 115 s: the 120 s deadline is met.
const std::string kChallengeMet =
    "at 11\nkey down Down\nat 816\nkey up Down\nat 826\nkey down Left\nat 886\nkey up Left\n"
    "at 1026\nkey down Up\nat 1086\nkey up Up\nat 1326\nkey down Down\nat 2016\nkey up Down\n"
    "at 2026\nkey down Right\nat 2086\nkey up Right\nat 2226\nkey down Up\nat 2286\nkey up Up\n"
    "at 2526\nkey down Down\nat 3242\nkey up Down\n"
    "at 3252\nkey down P\nat 3402\nkey up P\nat 115000\nkey down P\nat 115150\nkey up P\n"
    "at 122500\n";

void ReverseSaved(const GameDir& dir) {
  EXPECT_EQ(Slurp(dir.data() / "options.ini"), "-1,-1,0.15,-1,-1\n");
}

void NameTypedSoFarStored(const GameDir& dir) {
  const fs::path here = fs::current_path();
  fs::current_path(dir.root());
  const HighScoreTable table = LoadHighScores();
  fs::current_path(here);
  EXPECT_EQ(table[1].name, "Ann");
  EXPECT_EQ(table[1].score, 120);
  EXPECT_EQ(table[1].time, 30);
}

// Status 9 would be the script's own end, a second after the close request.
TEST(InputMendsE2eTest, TheCloseRequestEndsTheProgramOnEveryScreen) {
  const std::string help = "mouse 300 310\nclick left\nwait 300\n";
  const std::string nextPage = "click left\nwait 200\n";
  const std::vector<CloseCase> cases = {
      {"main menu", kMenuOptions, "", ""},
      {"mode menu",
       kMenuOptions,
       "",
       "mouse 300 230\nclick left\nwait 300\nmouse 100 232\nwait 100\n",
       {140, 232, "The Regular Game. Excellent For Long Games!"}},
      // REVERSE switched on, then the window closed: saved as Esc would.
      {"options",
       kMenuOptions,
       "",
       "mouse 300 270\nclick left\nwait 300\nmouse 300 390\nclick left\nwait 100\n",
       {},
       ReverseSaved},
      {"help page 1", kMenuOptions, "", help, {400, 460, "Click to proceed"}},
      {"help page 2", kMenuOptions, "", help + nextPage, {400, 460, "Click to proceed"}},
      {"help page 3", kMenuOptions, "", help + nextPage + nextPage, {400, 460, "Click to proceed"}},
      {"high score table",
       kMenuOptions,
       "",
       "key down H\nwait 300\nkey up H\nwait 300\n",
       {200, 400, "Press escape to continue!"}},
      {"play", kMenuOptions, "start RunGame 1\n", "at 1000\n", {300, 150, "Score : 0"}},
      {"pause",
       kMenuOptions,
       "start RunGame 1\n",
       "at 500\nmouse 200 100\nat 1000\nkey down P\nwait 150\nkey up P\nwait 500\n",
       {240, 110, "Game Paused! Press P to Continue!"}},
      {"results",
       kMenuOptions,
       "start RunGame 1\n",
       "at 1000\nkey down Esc\nwait 100\nkey up Esc\nwait 1000\n",
       {100, 310, "Press Escape to continue"}},
      {"name prompt",
       kMenuOptions,
       "start RunHighScoreScreen 120 30\n",
       "at 500\ntype \"Ann\"\nwait 300\n",
       {},
       NameTypedSoFarStored},
      {"TIME OVER!", kStillOptions, "start RunGame 2\n", "at 63500\n", kMessageSign},
      {"YOU FAILED!", kStillOptions, "start RunGame 3\n", "at 123500\n", kMessageSign},
      {"LEVEL UP!", kMenuOptions, "start RunGame 3\n", kChallengeMet, kMessageSign},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.screen);
    const ScriptedRun run("close", c.options);
    const RunResult r = run.Go(c.setup + (c.setup.empty() ? kAfterSplash : "") + c.reach +
                               "screenshot screen.png\nclose\nwait 1000\nend 9\n");
    EXPECT_EQ(r.status, 0) << r.err;
    if (c.sign.text) {
      EXPECT_TRUE(ShowsText(run.Shot("screen.png"), c.sign.x, c.sign.y, c.sign.text));
    }
    if (c.check) c.check(run.dir());
  }
}

// A tap shorter than a frame falls between two reads of the key.
TEST(InputMendsE2eTest, TwoQuickTapsOfLeftMoveThePieceTwoColumns) {
  const ScriptedRun run("taps", kStillOptions);
  const RunResult r = run.Go(
      "start RunGame 1\nat 1000\nstate\n"
      "key down Left\nwait 20\nkey up Left\nwait 300\n"
      "key down Left\nwait 20\nkey up Left\nwait 300\nstate\nend\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = OutputLines(r.out, "state ");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].at("column"), "4");
  EXPECT_EQ(states[1].at("column"), "2");
}

// Taps made on the mode menu, before play begins, are not the game's moves.
TEST(InputMendsE2eTest, TapsMadeBeforePlayBeginsAreNotMoves) {
  const ScriptedRun run("before-play", kStillOptions);
  const RunResult r = run.Go(
      "start RunModeMenu\nat 500\nmouse 600 100\nwait 200\n"
      "key down P\nwait 30\nkey up P\nwait 100\nkey down Left\nwait 30\nkey up Left\n"
      "wait 500\nmouse 300 230\nclick left\nwait 1500\nstate\nend\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = OutputLines(r.out, "state ");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].at("column"), "4") << "the Left tap moved the first piece";
  EXPECT_NE(states[0].at("toprow"), "1") << "the P tap paused the first frame";
}

// Both side keys are read every frame, so a Right tap at the field's edge is
// used up there instead of waiting for the next piece.
TEST(InputMendsE2eTest, ARightTapAtTheEdgeIsUsedUpThereAndLeavesTheNextPieceAlone) {
  const ScriptedRun run("edge", kStillOptions);
  const RunResult r = run.Go(
      "start RunGame 1\ndigest on\n"
      "at 1000\nkey down Right\nwait 400\nkey up Right\nwait 100\nstate\n"
      "key down Right\nwait 20\nkey up Right\nwait 200\n"
      "key down Down\nwait 500\nkey up Down\nat 3500\nstate\nend\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = OutputLines(r.out, "state ");
  const auto landings = OutputLines(r.out, "landing ");
  ASSERT_EQ(states.size(), 2u);
  ASSERT_EQ(landings.size(), 2u) << "the first piece landed, the second is falling";
  EXPECT_EQ(states[0].at("column"), "7");
  EXPECT_EQ(states[0].at("falling"), "-1");
  const std::string& board = landings[1].at("board");
  for (int row : {12, 13, 14})
    EXPECT_NE(BoardCell(board, 7, row), '0') << "row " << row;
  EXPECT_EQ(states[1].at("next"), landings[1].at("next"));
  EXPECT_EQ(states[1].at("column"), "4");
}

// The game's clock runs on in the pause, so the first frame after it is past
// the deadline: TIME OVER! (the score is 0), the results, then the table with
// nothing to enter, whose Esc ends the run.
TEST(InputMendsE2eTest, APauseOverTimeTrialsDeadlineStillEndsTheGameWithTimeOver) {
  const ScriptedRun paused("pause-deadline", kStillOptions);
  const RunResult r = paused.Go(
      "start RunGame 2\n"
      "at 55000\nkey down P\nat 55150\nkey up P\nat 66000\nkey down P\nat 66150\nkey up P\n"
      "at 69500\nscreenshot message.png\nkey down Space\nat 69600\nkey up Space\n"
      "at 71500\nscreenshot results.png\nkey down Esc\nat 71600\nkey up Esc\n"
      "at 73000\nscreenshot table.png\nkey down Esc\nat 73100\nkey up Esc\nat 74000\nend 9\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The same TIME OVER! as a game that simply ran into the deadline.
  const ScriptedRun plain("plain-deadline", kStillOptions);
  ASSERT_EQ(plain.Go("start RunGame 2\nat 63500\nscreenshot message.png\nend 9\n").status, 9);
  const Picture message = paused.Shot("message.png");
  EXPECT_TRUE(ShowsText(message, 100, 240, "Press space to continue"));
  EXPECT_EQ(message.pixels, plain.Shot("message.png").pixels);
  const Picture results = paused.Shot("results.png");
  EXPECT_TRUE(ShowsText(results, 100, 280, "Score : 0"));
  EXPECT_TRUE(ShowsText(results, 100, 290, "Time : 66 seconds"));
  EXPECT_TRUE(ShowsText(paused.Shot("table.png"), 200, 400, "Press escape to continue!"));
  EXPECT_FALSE(fs::exists(paused.dir().data() / "highscore.dat"));
}

}  // namespace
}  // namespace tarvel
