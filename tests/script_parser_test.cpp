/*
 * Feeds short scripts to ParseScript and checks either the directives it yields or the message it
 * reports. Times in a script are milliseconds, and each directive carries an absolute time in
 * microseconds: wait adds to the current time and at sets it. One line may yield two directives or
 * none, so indexes into the result do not match script lines.
 */
#include "script/script_parser.h"

#include <gtest/gtest.h>

#include "platform/pad.h"

namespace tarvel {
namespace {

// Uses EXPECT because a fatal assertion needs a void function. After a failure the caller still
// gets whatever the parser filled in.
Script Parsed(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, script, error)) << error;
  return script;
}

std::string ErrorOf(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_FALSE(ParseScript(text, script, error)) << text;
  return error;
}

TEST(ScriptParserTest, TimesAccumulateAndDirectivesKeepTheirOrder) {
  Script s = Parsed(
      "# a comment\n"
      "clock 1766275200.5\n"
      "start RunGame 2\n"
      "digest on\n"
      "mouse 10 20\n"
      "wait 100\n"
      "press Left   # trailing comment\n"
      "at 1000.25\r\n"
      "type \"a\\rb\\x01\\\"#\"\n"
      "click left\n"
      "screenshot out.png\n"
      "end 3\n");
  EXPECT_EQ(s.clockStart, 1766275200.5);
  EXPECT_EQ(s.startScreen, "RunGame");
  EXPECT_EQ(s.startArgs, std::vector<std::string>{"2"});
  EXPECT_TRUE(s.digest);
  EXPECT_FALSE(Parsed("wait 1\n").digest);
  // Six of the lines yield these eight: press and click give a down and an up each, while clock,
  // start, digest, wait and at only set state.
  ASSERT_EQ(s.directives.size(), 8u);
  EXPECT_EQ(s.directives[0].op, Op::Mouse);
  EXPECT_EQ(s.directives[0].atMicros, 0);
  EXPECT_EQ(s.directives[1].op, Op::KeyDown);
  EXPECT_EQ(s.directives[1].a, 75);
  EXPECT_EQ(s.directives[2].op, Op::KeyUp);
  // The wait of 100 ms gives 100000, and a key's release adds no delay to it.
  EXPECT_EQ(s.directives[2].atMicros, 100000);
  // Inside quotes a # is plain text, and each escape becomes a single character.
  EXPECT_EQ(s.directives[3].text, std::string("a\rb\x01\"#"));
  EXPECT_EQ(s.directives[3].atMicros, 1000250);
  EXPECT_EQ(s.directives[4].op, Op::ButtonDown);
  EXPECT_EQ(s.directives[5].op, Op::ButtonUp);
  // A click is released 50 ms after its time: 1000250 + 50000.
  EXPECT_EQ(s.directives[5].atMicros, 1050250);
  EXPECT_EQ(s.directives[6].text, "out.png");
  EXPECT_EQ(s.directives[7].a, 3);
}

// After a window line the pointer's positions are that window's pixels.
TEST(ScriptParserTest, WindowSizesAndPadControls) {
  Script s = Parsed(
      "window 1280 960\n"
      "mouse 1279 959\n"
      "pad press Start\n"
      "pad axis lefty -0.25\n");
  ASSERT_EQ(s.directives.size(), 5u);
  EXPECT_EQ(s.directives[0].op, Op::Window);
  EXPECT_EQ(s.directives[0].a, 1280);
  // 1279 is the last column of a window 1280 wide, and it is kept unscaled.
  EXPECT_EQ(s.directives[1].a, 1279);
  EXPECT_EQ(s.directives[2].op, Op::PadDown);
  EXPECT_EQ(s.directives[2].a, static_cast<int32_t>(PadButton::Start));
  EXPECT_EQ(s.directives[3].op, Op::PadUp);
  EXPECT_EQ(s.directives[3].atMicros, 50000);
  EXPECT_EQ(s.directives[4].op, Op::PadAxis);
  EXPECT_EQ(s.directives[4].a, static_cast<int32_t>(PadAxis::LeftY));
  EXPECT_EQ(s.directives[4].value, -0.25);
}

// Letters match in either case. A single digit names the key with that label, so "1" gives 2,
// while "100" is taken as the code itself. "128", unknown names and the empty name give -1.
TEST(ScriptParserTest, KeyNames) {
  struct Case {
    const char* name;
    int32_t code;
  } cases[] = {{"Esc", 1},    {"P", 25},    {"p", 25},     {"H", 35},    {"Space", 57},
               {"Up", 72},    {"Left", 75}, {"Right", 77}, {"Down", 80}, {"1", 2},
               {"0", 11},     {"A", 30},    {"M", 50},     {"F1", 59},   {"F10", 68},
               {"Enter", 28}, {"100", 100}, {"128", -1},   {"Nope", -1}, {"", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(KeyScancode(c.name), c.code) << c.name;
}

TEST(ScriptParserTest, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    // Only the start of a message is compared: the line number, counted from 1, and the first
    // words.
    const char* starts;
  } cases[] = {
      {"wait 10\nbogus\n", "2: unknown"},
      {"mouse 640 0\n", "1: use: mouse"},
      {"wait -5\n", "1: wait takes"},
      {"at 100\nat 50\n", "2: at goes back"},
      {"wait 1e12\nwait 1\n", "2: wait goes past the longest run"},
      {"wait 1\nclock 5\n", "2: clock must come before"},
      {"type \"abc\n", "1: unterminated"},
      {"type \"\\x00\"\n", "1: \\x takes"},
      {"type \"\\q\"\n", "1: unknown escape"},
      {"key down Nope\n", "1: unknown key"},
      {"button down thumb\n", "1: use: button"},
      {"end 300\n", "1: end takes"},
      {"start\n", "1: start takes"},
      {"start A\nstart B\n", "2: only one start"},
      {"digest off\n", "1: digest takes"},
      {"wait 1\ndigest on\n", "2: digest must come before"},
      {"window 0 480\n", "1: use: window"},
      {"window 1280 960\nmouse 1280 0\n", "2: use: mouse"},
      {"pad down X\n", "1: use: pad"},
      {"pad axis leftx 1.5\n", "1: use: pad axis"},
      {"pad axis rightx 0.5\n", "1: use: pad axis"},
  };
  for (const auto& c : cases) {
    std::string error = ErrorOf(c.text);
    EXPECT_EQ(error.rfind(c.starts, 0), 0u) << c.text << " gave " << error;
  }
}

}  // namespace
}  // namespace tarvel
