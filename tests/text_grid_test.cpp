/*
 * Checks the text grid by its effects: the pixels in the frame buffer, the cursor position and the
 * line that ReadLine returns. Keys are queued in Input before ReadLine runs, since it reads until
 * an ending key arrives; one test adds its last keys from a timed action instead. The fixture
 * clears the screen and the input between tests. Rows and columns count from 1 and cells are 8
 * pixels square, so a cell's left edge is (column - 1) * 8.
 */
#include <vector>

#include "gfx/builtin_font.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class TextGridTest : public ScreenTest {};

// Whether the 8 x 8 cell at pixel (x, y) shows exactly this character.
bool CellShows(int x, int y, unsigned char code) {
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      // Bit 7 of a glyph row is its leftmost pixel.
      bool on = (BuiltinFont[code][row] >> (7 - col)) & 1;
      if (At(x + col, y + row) != (on ? 0xFFFFFFFFu : 0xFF000000u)) return false;
    }
  }
  return true;
}

void Type(const std::vector<KeyEntry>& keys) {
  for (const KeyEntry& k : keys)
    Input.keys.push_back(k);
}
std::vector<KeyEntry> Chars(const std::string& text) {
  std::vector<KeyEntry> keys;
  for (unsigned char c : text)
    keys.push_back({KeyKind::Char, c});
  return keys;
}
KeyEntry Ext(char name) {
  return {KeyKind::Extended, static_cast<uint8_t>(name)};
}
KeyEntry Ch(uint8_t code) {
  return {KeyKind::Char, code};
}

TEST_F(TextGridTest, PrintTextDrawsOpaqueCellsAndMovesTheCursor) {
  Screen.fill(0xFF336699);
  // Row 20, column 35 starts at pixel (34 * 8, 19 * 8) = (272, 152).
  LocateText(20, 35);
  PrintText("Loading...", true);
  const std::string text = "Loading...";
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_TRUE(CellShows(272 + 8 * static_cast<int>(i), 152, text[i])) << i;
  }
  // The pixel just left of the text keeps the fill colour, so only the cells themselves were
  // painted.
  EXPECT_EQ(At(271, 152), 0xFF336699u);
  EXPECT_EQ(TextCursor.row, 21);
  EXPECT_EQ(TextCursor.column, 1);
  PrintText("\xE9", false);  // bytes above 127 index the upper glyphs
  EXPECT_TRUE(CellShows(0, 160, 0xE9));
  EXPECT_EQ(TextCursor.column, 2);
}

TEST_F(TextGridTest, LongTextWrapsAndRowsPastTheGridAreClipped) {
  // Columns 79 and 80 take 'a' and 'b' at x = 624 and 632; 'c' wraps to column 1 of row 2.
  LocateText(1, 79);
  PrintText("abc", false);
  EXPECT_TRUE(CellShows(624, 0, 'a'));
  EXPECT_TRUE(CellShows(632, 0, 'b'));
  EXPECT_TRUE(CellShows(0, 8, 'c'));
  EXPECT_EQ(TextCursor.row, 2);
  EXPECT_EQ(TextCursor.column, 2);

  // Only 'x' fits on row 60. The rest goes to row 61, below the frame, and the line end still
  // moves the cursor on to row 62.
  LocateText(60, 80);
  PrintText("xyz", true);
  EXPECT_TRUE(CellShows(632, 472, 'x'));
  EXPECT_EQ(TextCursor.row, 62);
  LocateText(-3, -10);
  PrintText(std::string(500, 'q'), false);  // must stay inside the frame buffer
}

TEST_F(TextGridTest, ReadLineEditsByTheKeyTable) {
  struct Case {
    const char* name;
    std::vector<KeyEntry> keys;
    std::string result;
  } cases[] = {
      {"plain", Chars("abc\r"), "abc"},
      {"line feed ends too", Chars("ab\n"), "ab"},
      {"left and insert", {Ch('a'), Ch('b'), Ch('c'), Ext('K'), Ext('K'), Ch('X'), Ch(13)}, "aXbc"},
      {"home and end", {Ch('a'), Ch('b'), Ext('G'), Ch('Z'), Ext('O'), Ch('!'), Ch(13)}, "Zab!"},
      {"left and right stop at the ends",
       {Ext('K'), Ch('a'), Ext('M'), Ext('M'), Ch('b'), Ch(13)},
       "ab"},
      {"backspace", {Ch(8), Ch('a'), Ch('b'), Ch(8), Ch(13)}, "a"},
      {"delete under the cursor", {Ch('a'), Ch('b'), Ch('c'), Ext('G'), Ext('S'), Ch(13)}, "bc"},
      {"escape clears", {Ch('a'), Ch('b'), Ch(27), Ch('d'), Ch(13)}, "d"},
      {"tab to the next eighth", {Ch('a'), Ch('b'), Ch(9), Ch('c'), Ch(13)}, "ab      c"},
      {"tab at the start", {Ch(9), Ch('x'), Ch(13)}, "        x"},
      {"other keys ignored", {Ch('a'), {KeyKind::Close, 0}, Ext(';'), Ch(1), Ch(31), Ch(13)}, "a"},
      {"typed 255 and k stay characters", {Ch(255), Ch('k'), Ch(13)}, "\xFFk"},
  };
  // Ext and Ch keys with the same letter differ: Ext('K') moves left, while a typed 'K' would be
  // text. A tab inserts blanks up to the next multiple of eight, so after "ab" it adds six.
  for (const auto& c : cases) {
    Input.keys.clear();
    Type(c.keys);
    EXPECT_EQ(ReadLine("Name"), c.result) << c.name;
  }
}

TEST_F(TextGridTest, ReadLineMovesByWholeRowsWithUpAndDown) {
  std::vector<KeyEntry> keys = Chars(std::string(85, 'a'));
  // Up moves back 80 characters, from 85 to 5, where X goes in. The cursor is then at 6, too near
  // the start for another step, so Y follows X.
  keys.insert(keys.end(), {Ext('H'), Ch('X'), Ext('H'), Ch('Y'), Ch(13)});
  Type(keys);
  std::string line = ReadLine("N");
  ASSERT_EQ(line.size(), 87u);
  EXPECT_EQ(line.find('X'), 5u);
  EXPECT_EQ(line.find('Y'), 6u);  // only 6 characters before it: no second step back

  Input.keys.clear();
  keys = Chars(std::string(90, 'b'));
  // From the start, Down goes to 80. After X the cursor is at 81 of 91 characters, so the second
  // Down has no full row to cross and stays put.
  keys.insert(keys.end(), {Ext('G'), Ext('P'), Ch('X'), Ext('P'), Ch('Y'), Ch(13)});
  Type(keys);
  line = ReadLine("N");
  EXPECT_EQ(line.find('X'), 80u);
  EXPECT_EQ(line.find('Y'), 81u);
}

TEST_F(TextGridTest, ReadLineDrawsPromptCursorAndBlanksRemovedText) {
  LocateText(3, 1);
  bool cursorSeen = false;
  // The ending key is queued only by this action, so ReadLine has to draw "ab" and wait, which
  // lets the cursor be examined in between.
  AtMicros(NowMicros() + 50000, [&] {
    // Waiting for a key: the cursor sits under the cell after "ab".
    cursorSeen = At(48, 16 + 7) == 0xFFFFFFFF && At(48, 16) == 0xFF000000;
    Type({Ch(8), Ch(13)});
  });
  Type(Chars("ab"));
  EXPECT_EQ(ReadLine("Nm"), "a");
  EXPECT_TRUE(cursorSeen);
  EXPECT_TRUE(CellShows(0, 16, 'N'));
  EXPECT_TRUE(CellShows(16, 16, '?'));
  EXPECT_TRUE(CellShows(32, 16, 'a'));
  EXPECT_TRUE(CellShows(40, 16, ' '));
  EXPECT_TRUE(CellShows(48, 16, ' '));  // the removed 'b' and the cursor are gone
  EXPECT_EQ(TextCursor.row, 4);
  EXPECT_EQ(TextCursor.column, 1);
}

TEST_F(TextGridTest, DeleteAtTheEndRingsTheBell) {
  Type({Ch('a'), Ext('S'), Ch(13)});
  // The bell is a character written to standard output, so the output is captured around the call.
  testing::internal::CaptureStdout();
  std::string line = ReadLine("N");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\a");
  EXPECT_EQ(line, "a");
}

TEST_F(TextGridTest, ALongLineWrapsOntoTheNextRow) {
  LocateText(10, 70);
  // Columns 73 to 80 hold '0' to '7', so '8' opens row 11 and the cursor ends on row 12.
  Type(Chars("0123456789ABCDEF\r"));
  EXPECT_EQ(ReadLine("P"), "0123456789ABCDEF");
  // "P? " fills columns 70 to 72; the line starts at column 73.
  EXPECT_TRUE(CellShows(79 * 8, 72, '7'));
  EXPECT_TRUE(CellShows(0, 80, '8'));
  EXPECT_EQ(TextCursor.row, 12);
}

}  // namespace
}  // namespace tarvel
