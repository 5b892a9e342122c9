/*
 * Pins down how text, integer and double items are read from a text source. Most tests are tables:
 * each row becomes a fresh source, is read item by item and is compared with the expected values.
 * The remaining tests read several items from one source, because what one read consumes decides
 * where the next begins.
 */
#include "store/text_file.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvel {
namespace {

TEST(ReadItemTest, TextItems) {
  struct Case {
    const char* bytes;
    std::vector<std::string> items;
  } cases[] = {
      {"a,b\n", {"a", "b", ""}},
      {"  lead and trail  ,x", {"lead and trail  ", "x"}},
      {"\"quoted, with comma\",next", {"quoted, with comma", "next"}},
      {"\"q\"  ,after", {"q", "after"}},
      {"\"q\"rest", {"q", "rest"}},
      {"in\"side,x", {"in\"side", "x"}},
      {"one\r\ntwo\rthree\nfour", {"one", "two", "three", "four"}},
      {"\"open\nline", {"open", "line"}},
      {"", {""}},
  };
  // A quoted item keeps its commas, and blanks after the closing quote are skipped along with the
  // comma. Text straight after that quote starts a new item. An unclosed quote ends at the line
  // end.
  for (const auto& c : cases) {
    TextSource s = TextFromLine(c.bytes);
    for (const auto& expected : c.items)
      EXPECT_EQ(ReadTextItem(s), expected) << c.bytes;
    EXPECT_TRUE(AtEndOfText(s)) << c.bytes;
  }
}

TEST(ReadItemTest, TextItemsStopAtTheirLimit) {
  TextSource s = TextFromLine(std::string(5000, 'x') + ",y");
  // An item stops at 4096 characters without losing the rest: the next read returns the other 5000
  // - 4096 = 904, and only then is the comma consumed.
  EXPECT_EQ(ReadTextItem(s).size(), 4096u);
  EXPECT_EQ(ReadTextItem(s), std::string(904, 'x'));
  EXPECT_EQ(ReadTextItem(s), "y");
}

TEST(ReadItemTest, IntegerItems) {
  struct Case {
    const char* bytes;
    int32_t value;
  } cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+5", 5},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"1.5", 2},
      {"2.5", 2},
      {"-0.5", 0},
      {"3.5", 4},
      {"1e3", 1000},
      {"1d2", 100},
      {"2D1", 20},
      {"&HFF", 255},
      {"&hff", 255},
      {"&O17", 15},
      {"&B101", 5},
      {"&X12", 0},
      {"\"12\"3", 123},
      {" 9 ", 9},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"99999999999", INT32_MIN},
      {"1e20", INT32_MIN},
      {"&HFFFFFFFF", INT32_MIN},
      {"99999999999999999999999", INT32_MIN},
      {"&H1d", 29},  // after an ampersand a d is a digit, not an exponent
  };
  // Halves round to even, so 1.5 and 2.5 both give 2. Values outside 32 bits give INT32_MIN, and
  // text without a number gives 0.
  for (const auto& c : cases) {
    TextSource s = TextFromLine(c.bytes);
    EXPECT_EQ(ReadIntegerItem(s), c.value) << c.bytes;
  }
}

TEST(ReadItemTest, DoubleItems) {
  struct Case {
    const char* bytes;
    double value;
  } cases[] = {
      {"0.15", 0.15},
      {"0.35000000000000003", 0.35000000000000003},
      {"1e-05", 1e-05},
      {"2", 2},
      {"-3", -3},
      {"1.5d1", 15},
      {"abc", 0},
      {".5", 0.5},
      {"12345678901", 12345678901.0},  // ten characters or more: 64 bits
      {"&H10", 16},
      {"5.e", 5},
      {"99999999999999999999", INT32_MIN},
      {"1e999", INT32_MIN},  // beyond a double, like a whole number beyond 64 bits
      {"-1e999", INT32_MIN},
      {"1e-400", 0},
  };
  // Compared exactly, without a tolerance. Overflow of either sign gives INT32_MIN even though the
  // result is a double.
  for (const auto& c : cases) {
    TextSource s = TextFromLine(c.bytes);
    EXPECT_EQ(ReadDoubleItem(s), c.value) << c.bytes;
  }
}

TEST(ReadItemTest, NumbersEndAtBlanksAndTheDelimiterStepTakesOneSeparator) {
  // The blank and the comma after 1 count as one separator, as do the two blanks before 3 and the
  // CR LF pair.
  TextSource s = TextFromLine("1 , 2  3\r\n4,,5");
  EXPECT_EQ(ReadIntegerItem(s), 1);
  EXPECT_EQ(ReadIntegerItem(s), 2);
  EXPECT_EQ(ReadIntegerItem(s), 3);
  EXPECT_EQ(ReadIntegerItem(s), 4);
  EXPECT_EQ(ReadIntegerItem(s), 0);  // the empty item between two commas
  EXPECT_EQ(ReadIntegerItem(s), 5);
  EXPECT_TRUE(AtEndOfText(s));
  EXPECT_EQ(ReadIntegerItem(s), 0);
}

TEST(ReadItemTest, StoredNamesUseSlashes) {
  EXPECT_EQ(StoredNamePath("data\\options.ini"), "data/options.ini");
  EXPECT_EQ(StoredNamePath("a\\B\\c.TXT"), "a/B/c.TXT");
  // A file that cannot be opened acts as an empty source, so callers read defaults from it.
  TextSource missing = OpenTextFile("no\\such\\file");
  EXPECT_TRUE(AtEndOfText(missing));
  EXPECT_EQ(ReadTextItem(missing), "");
}

}  // namespace
}  // namespace tarvel
