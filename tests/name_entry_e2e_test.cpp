// The name prompt through tarvel-script: an accented letter is entered as
// its base letters, so the prompt, the file and the table show the same name.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gfx/screen.h"
#include "gfx/text_grid.h"
#include "store/high_scores.h"
#include "support/drawn_on_shot.h"
#include "support/game_dir.h"
#include "support/png_read.h"
#include "support/script_run.h"
#include "support/text_on_shot.h"

namespace tarvel {
namespace {

// "ENTER YOUR NAME! :  ? " from row 35, column 22: the typed text follows.
constexpr int kPromptRow = 35;
constexpr int kTypedColumn = 22 + 22;

class NameEntryE2eTest : public ::testing::Test {
 protected:
  RunResult Run(const std::string& script) {
    return RunScriptText(dir_.root(), "clock 1766275200\n" + script);
  }
  Picture Shot(const std::string& file) const {
    Picture shot;
    EXPECT_TRUE(ReadPicture((dir_.root() / file).string(), shot)) << file;
    return shot;
  }
  GameDir dir_{"name-entry", {Share::Link, Share::Leave, DataStart::Empty}};
};

// The prompt's line shows exactly this text, with the editor's cursor after it.
bool PromptShows(const Picture& shot, const std::string& text) {
  return ShotShowsDrawing(shot, [&] {
    LocateText(kPromptRow, kTypedColumn);
    PrintText(text + " ", false);
    DrawCellUnderline(CellIndex(kPromptRow, kTypedColumn + static_cast<int64_t>(text.size())));
  });
}

std::string Hex(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02x", code);
  return text;
}

struct Letter {
  std::string typed;  // in the script's text: UTF-8, or a \xHH escape
  std::string shown;
};

// Each letter alone on the prompt's line; Esc empties the line for the next.
TEST_F(NameEntryE2eTest, EachLatinOneLetterIsEnteredAsItsBaseLetters) {
  std::vector<Letter> letters = {
      {"À", "A"}, {"Á", "A"},  {"Â", "A"},  {"Ã", "A"}, {"Ä", "A"},  {"Å", "A"},    {"Æ", "AE"},
      {"Ç", "C"}, {"È", "E"},  {"É", "E"},  {"Ê", "E"}, {"Ë", "E"},  {"Ì", "I"},    {"Í", "I"},
      {"Î", "I"}, {"Ï", "I"},  {"Ð", "D"},  {"Ñ", "N"}, {"Ò", "O"},  {"Ó", "O"},    {"Ô", "O"},
      {"Õ", "O"}, {"Ö", "O"},  {"Ø", "O"},  {"Ù", "U"}, {"Ú", "U"},  {"Û", "U"},    {"Ü", "U"},
      {"Ý", "Y"}, {"Þ", "TH"}, {"ß", "ss"}, {"à", "a"}, {"á", "a"},  {"â", "a"},    {"ã", "a"},
      {"ä", "a"}, {"å", "a"},  {"æ", "ae"}, {"ç", "c"}, {"è", "e"},  {"é", "e"},    {"ê", "e"},
      {"ë", "e"}, {"ì", "i"},  {"í", "i"},  {"î", "i"}, {"ï", "i"},  {"ð", "d"},    {"ñ", "n"},
      {"ò", "o"}, {"ó", "o"},  {"ô", "o"},  {"õ", "o"}, {"ö", "o"},  {"ø", "o"},    {"ù", "u"},
      {"ú", "u"}, {"û", "u"},  {"ü", "u"},  {"ý", "y"}, {"þ", "th"}, {"ÿ", "y"},    {"×", ""},
      {"÷", ""},  {"a", "a"},  {"Z", "Z"},  {"~", "~"}, {" ", " "},  {"\\\"", "\""}};
  // Every other code above 126 is not entered.
  for (int code = 127; code < 192; ++code)
    letters.push_back({Hex(code), ""});
  std::string script = "start RunHighScoreScreen 250\nat 300\n";
  for (size_t i = 0; i < letters.size(); ++i) {
    script += "type \"" + letters[i].typed + "\"\nwait 100\nscreenshot letter" + std::to_string(i) +
              ".png\ntype \"\\e\"\nwait 100\n";
  }
  script += "end\n";
  RunResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  for (size_t i = 0; i < letters.size(); ++i) {
    Picture shot = Shot("letter" + std::to_string(i) + ".png");
    EXPECT_TRUE(PromptShows(shot, letters[i].shown))
        << letters[i].typed << " should show as \"" << letters[i].shown << "\"";
  }
}

struct Entry {
  int score;
  std::string typed;
  std::string name;  // what the prompt shows and the file keeps
};

// Björn's ß still fits the fourteen places and his ñ no longer does; in
// Zoë's name the ß would pass them, and the é after it still fits.
TEST_F(NameEntryE2eTest, AnAccentedNameShowsAndIsKeptAsItsBaseLetters) {
  const std::vector<Entry> entries = {{300, "Björnssonåäößñ", "Bjornssonaaoss"},
                                      {200, "Zoë Müller-Ngßé", "Zoe Muller-Nge"}};
  for (const Entry& entry : entries) {
    RunResult r = Run("start RunHighScoreScreen " + std::to_string(entry.score) + " 40\n" +
                      "at 300\ntype \"" + entry.typed + "\"\nwait 200\nscreenshot prompt.png\n" +
                      "type \"\\r\"\nwait 500\nscreenshot table.png\nkey down Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(PromptShows(Shot("prompt.png"), entry.name)) << entry.typed;
  }
  Picture table = Shot("table.png");
  EXPECT_TRUE(ShowsText(table, 125, 110, "1. BJORNSSONAAOSS"));
  EXPECT_TRUE(ShowsText(table, 125, 140, "2. ZOE MULLER-NGE"));
  // The file holds the base letters, scrambled, each name its first field.
  const std::string file = Slurp(dir_.data() / "highscore.dat");
  size_t line = 0;
  for (const Entry& entry : entries) {
    EXPECT_EQ(file.substr(line, entry.name.size() + 1), ScrambleText(entry.name) + ",")
        << entry.name;
    line = file.find('\n', line) + 1;
  }
}

}  // namespace
}  // namespace tarvel
