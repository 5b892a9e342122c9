/*
 * Checks the input layer through the shared Input state: the key buffer, the held keys and the
 * mouse. Entries go in through PushKey or PushTypedText and come out of ReadKey in order, while
 * KeyHeld and PollMouse report the current state. The last tests measure with NowMicros how long
 * SleepMs and FlushKeys take.
 */
#include "platform/keys.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class InputTest : public ScreenTest {};

// A Char entry reads back as one byte and an Extended one as 0xFF plus its code, so a lone 0xFF is
// told from an arrow key by length. An empty buffer gives an empty string.
TEST_F(InputTest, KeyBufferEntriesComeOutAsUnits) {
  PushKey({KeyKind::Char, 255});
  PushKey({KeyKind::Char, 'k'});
  PushKey({KeyKind::Close, 0});
  PushKey({KeyKind::Extended, kKeyUp});
  PushKey({KeyKind::Char, 27});
  EXPECT_EQ(ReadKey(), "\xFF");
  EXPECT_EQ(ReadKey(), "k");
  EXPECT_EQ(ReadKey(), WindowCloseKey);
  EXPECT_EQ(ReadKey(), "\xFFH");
  EXPECT_EQ(ReadKey(), "\x1B");
  EXPECT_EQ(ReadKey(), "");
}

// Both platforms read typed text through this one decoder, so a script types
// exactly what the real window would.
TEST_F(InputTest, TypedTextEntersAsLatin1CharactersAndDropsTheRest) {
  // The bytes C3 AB carry the bits 3 and 2B, and 3 * 64 + 0x2B is 0xEB, one Latin-1 character.
  // Literals are split before b because it would extend the hex escape.
  struct Case {
    const char* utf8;
    std::string entries;
  } cases[] = {
      {"Zoe", "Zoe"},
      {"Zo\xC3\xAB", "Zo\xEB"},  // two-byte Latin-1
      {"a\xE2\x82\xAC"
       "b",
       "ab"},  // beyond Latin-1
      {"a\xF0\x9F\x98\x80"
       "b",
       "ab"},  // four bytes
      {"a\x80\xFF"
       "b",
       "ab"},  // bytes that cannot lead
      {"a\xC3"
       "b",
       "ab"},              // a lead without its continuation
      {"a\xE2\x82", "a"},  // cut short at the end
      {"a\r", "a\r"},      // a control character as its code
  };
  for (const Case& c : cases) {
    PushTypedText(c.utf8);
    std::string read;
    // Reading until the empty string also leaves the buffer clear for the next case.
    for (std::string key = ReadKey(); !key.empty(); key = ReadKey())
      read += key;
    EXPECT_EQ(read, c.entries) << c.utf8;
  }
}

TEST_F(InputTest, KeyPressesMakeTheirBufferEntries) {
  struct Case {
    int scancode;
    bool makes;
    KeyEntry entry;
  } cases[] = {
      {kKeyEsc, true, {KeyKind::Char, 27}},
      {kKeyBackspace, true, {KeyKind::Char, 8}},
      {kKeyTab, true, {KeyKind::Char, 9}},
      {kKeyEnter, true, {KeyKind::Char, 13}},
      {kKeyUp, true, {KeyKind::Extended, 'H'}},
      {kKeyLeft, true, {KeyKind::Extended, 'K'}},
      {kKeyRight, true, {KeyKind::Extended, 'M'}},
      {kKeyDown, true, {KeyKind::Extended, 'P'}},
      {kKeyHome, true, {KeyKind::Extended, 'G'}},
      {kKeyEnd, true, {KeyKind::Extended, 'O'}},
      {kKeyDelete, true, {KeyKind::Extended, 'S'}},
      {kKeyF1, true, {KeyKind::Extended, ';'}},
      {kKeyRows[2].first, false, {}},  // A
      {kKeySpace, false, {}},
  };
  for (const auto& c : cases) {
    KeyEntry got{};
    ASSERT_EQ(KeyPressEntry(c.scancode, got), c.makes) << c.scancode;
    // Without an entry there is nothing in got to compare.
    if (!c.makes) continue;
    EXPECT_EQ(got.kind, c.entry.kind) << c.scancode;
    EXPECT_EQ(got.code, c.entry.code) << c.scancode;
  }
}

TEST_F(InputTest, TheKeyBufferIsBounded) {
  for (int i = 0; i < 10000; ++i)
    PushKey({KeyKind::Char, 'a'});
  // The exact capacity is left open: anything from 64 to 9999 entries passes.
  EXPECT_LT(Input.keys.size(), 10000u);
  EXPECT_GE(Input.keys.size(), 64u);
}

TEST_F(InputTest, KeyHeldByScancode) {
  Input.held[kKeyLeft] = true;
  EXPECT_EQ(KeyHeld(kKeyLeft), -1);
  EXPECT_EQ(KeyHeld(kKeyRight), 0);
  // Codes outside 0 to kKeyCount - 1 count as not held.
  EXPECT_EQ(KeyHeld(-1), 0);
  EXPECT_EQ(KeyHeld(kKeyCount), 0);
  EXPECT_EQ(KeyHeld(100000), 0);
}

TEST_F(InputTest, PollMouseReportsMinusOneOutsideOrWithoutFocus) {
  Input.mouseX = 100;
  Input.mouseY = 50;
  Input.buttons = 1;
  Input.wheel = 3;
  Input.mouseInside = true;
  MouseReport in = PollMouse();
  EXPECT_EQ(in.x, 100);
  EXPECT_EQ(in.y, 50);
  EXPECT_EQ(in.buttons, 1);
  EXPECT_EQ(in.wheel, 3);
  Input.focused = false;
  MouseReport unfocused = PollMouse();
  EXPECT_EQ(unfocused.x, -1);
  EXPECT_EQ(unfocused.buttons, -1);
  // Focus is restored so that the pointer being outside is the sole cause of the -1 values below.
  Input.focused = true;
  Input.mouseInside = false;
  MouseReport out = PollMouse();
  EXPECT_EQ(out.x, -1);
  EXPECT_EQ(out.y, -1);
  EXPECT_EQ(out.wheel, -1);
  EXPECT_EQ(out.buttons, -1);
}

TEST_F(InputTest, SetMouseMovesOnlyWithFocusAndKeepsThePointerOnTheWindow) {
  // Too large a coordinate stops at 639 or 479 and a negative y at 0, but a negative x leaves the
  // pointer where it was, as does lost focus. Halves round up: 2.5 gives 3, where rounding to even
  // would give 2.
  struct Case {
    double x, y;
    bool focused;
    int32_t wantX, wantY;
  } cases[] = {
      {10, 20, true, 10, 20}, {700, 500, true, 639, 479}, {5, -7, true, 5, 0},
      {-1, 30, true, 1, 1},   {50, 60, false, 1, 1},      {2.5, 3.5, true, 3, 4},
  };
  for (const auto& c : cases) {
    Input.mouseX = Input.mouseY = 1;
    Input.focused = c.focused;
    SetMouse(c.x, c.y, false);
    EXPECT_EQ(Input.mouseX, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(Input.mouseY, c.wantY) << c.x << "," << c.y;
  }
}

TEST_F(InputTest, SleepsAreNotCutShortByKeysAndKeepInputCurrent) {
  int64_t start = NowMicros();
  // Falls 30 ms into the 100 ms sleep, so the sleep has to run it and still last its full time.
  AtMicros(start + 30000, [] {
    PushKey({KeyKind::Char, 'x'});
    Input.held[kKeySpace] = true;
  });
  SleepMs(100);
  EXPECT_GE(NowMicros() - start, 100000);
  EXPECT_LT(NowMicros() - start, 110000);
  EXPECT_EQ(KeyHeld(kKeySpace), -1);
  EXPECT_EQ(ReadKey(), "x");
}

TEST_F(InputTest, FlushKeysPausesOnlyAfterEntries) {
  int64_t start = NowMicros();
  FlushKeys(10);
  EXPECT_LT(NowMicros() - start, 2000);
  for (char c : {'a', 'b', 'c'})
    PushKey({KeyKind::Char, static_cast<uint8_t>(c)});
  start = NowMicros();
  FlushKeys(10);
  EXPECT_TRUE(Input.keys.empty());
  // The pause is per entry: three entries at 10 ms each make at least 30 ms.
  EXPECT_GE(NowMicros() - start, 30000);
  EXPECT_LT(NowMicros() - start, 40000);
}

}  // namespace
}  // namespace tarvel
