/*
 * Translates SDL scancodes to set-1 numbers through a table indexed by SDL scancode. The table is
 * filled in three passes: single pairs, runs that both numberings count alike, and the letter
 * rows. It is built on the first lookup and only read after that, so a key press costs one bounds
 * check and one array read.
 */
#include "platform/sdl_keymap.h"

#include <array>
#include <cstdint>

#include "platform/keys.h"

namespace tarvel {

namespace {

// Several SDL keys may share one set-1 number, as both Enter keys do, so the table cannot be
// turned round to find a single SDL key.
struct KeyPair {
  SDL_Scancode sdl;
  int32_t setOne;
};

// Keys outside the runs and letter rows below. The numeric keypad shares its
// numbers with the cursor block it doubles as.
constexpr KeyPair kKeyPairs[] = {
    {SDL_SCANCODE_ESCAPE, kKeyEsc},
    {SDL_SCANCODE_MINUS, kKeyMinus},
    {SDL_SCANCODE_EQUALS, kKeyEquals},
    {SDL_SCANCODE_BACKSPACE, kKeyBackspace},
    {SDL_SCANCODE_TAB, kKeyTab},
    {SDL_SCANCODE_LEFTBRACKET, kKeyLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, kKeyRightBracket},
    {SDL_SCANCODE_RETURN, kKeyEnter},
    {SDL_SCANCODE_KP_ENTER, kKeyEnter},
    {SDL_SCANCODE_LCTRL, kKeyCtrl},
    {SDL_SCANCODE_RCTRL, kKeyCtrl},
    {SDL_SCANCODE_SEMICOLON, kKeySemicolon},
    {SDL_SCANCODE_APOSTROPHE, kKeyApostrophe},
    {SDL_SCANCODE_GRAVE, kKeyGrave},
    {SDL_SCANCODE_LSHIFT, kKeyLShift},
    {SDL_SCANCODE_BACKSLASH, kKeyBackslash},
    {SDL_SCANCODE_COMMA, kKeyComma},
    {SDL_SCANCODE_PERIOD, kKeyPeriod},
    {SDL_SCANCODE_SLASH, kKeySlash},
    {SDL_SCANCODE_KP_DIVIDE, kKeySlash},
    {SDL_SCANCODE_RSHIFT, kKeyRShift},
    {SDL_SCANCODE_KP_MULTIPLY, kKeyPadMultiply},
    {SDL_SCANCODE_LALT, kKeyAlt},
    {SDL_SCANCODE_RALT, kKeyAlt},
    {SDL_SCANCODE_SPACE, kKeySpace},
    {SDL_SCANCODE_CAPSLOCK, kKeyCapsLock},
    {SDL_SCANCODE_NUMLOCKCLEAR, kKeyNumLock},
    {SDL_SCANCODE_SCROLLLOCK, kKeyScrollLock},
    {SDL_SCANCODE_HOME, kKeyHome},
    {SDL_SCANCODE_KP_7, kKeyHome},
    {SDL_SCANCODE_UP, kKeyUp},
    {SDL_SCANCODE_KP_8, kKeyUp},
    {SDL_SCANCODE_PAGEUP, kKeyPageUp},
    {SDL_SCANCODE_KP_9, kKeyPageUp},
    {SDL_SCANCODE_KP_MINUS, kKeyPadMinus},
    {SDL_SCANCODE_LEFT, kKeyLeft},
    {SDL_SCANCODE_KP_4, kKeyLeft},
    {SDL_SCANCODE_KP_5, kKeyPad5},
    {SDL_SCANCODE_RIGHT, kKeyRight},
    {SDL_SCANCODE_KP_6, kKeyRight},
    {SDL_SCANCODE_KP_PLUS, kKeyPadPlus},
    {SDL_SCANCODE_END, kKeyEnd},
    {SDL_SCANCODE_KP_1, kKeyEnd},
    {SDL_SCANCODE_DOWN, kKeyDown},
    {SDL_SCANCODE_KP_2, kKeyDown},
    {SDL_SCANCODE_PAGEDOWN, kKeyPageDown},
    {SDL_SCANCODE_KP_3, kKeyPageDown},
    {SDL_SCANCODE_INSERT, kKeyInsert},
    {SDL_SCANCODE_KP_0, kKeyInsert},
    {SDL_SCANCODE_DELETE, kKeyDelete},
    {SDL_SCANCODE_KP_PERIOD, kKeyDelete},
    {SDL_SCANCODE_F11, kKeyF11},
    {SDL_SCANCODE_F12, kKeyF12},
};

// Runs of keys that both numberings count in the same order: the digits, and F1 to F10.
struct KeyRun {
  SDL_Scancode first;
  int count;
  int32_t setOneFirst;
};
// SDL counts the digits 1 to 9 and then 0, so the tenth entry of the first run is the 0 key. The
// second run stops at F10; F11 and F12 have pairs of their own.
constexpr KeyRun kKeyRuns[] = {{SDL_SCANCODE_1, 10, kKeyRows[0].first},
                               {SDL_SCANCODE_F1, 10, kKeyF1}};

// SDL numbers the letters alphabetically; their set-1 numbers follow the
// keyboard's rows after the digits.
using ScancodeTable = std::array<int16_t, SDL_NUM_SCANCODES>;

ScancodeTable BuildTable() {
  ScancodeTable table;
  // A key that no pass fills keeps -1, the answer for a key without a number, which is why the
  // entries are signed.
  table.fill(-1);
  for (const KeyPair& pair : kKeyPairs) {
    table[pair.sdl] = static_cast<int16_t>(pair.setOne);
  }
  for (const KeyRun& run : kKeyRuns) {
    for (int i = 0; i < run.count; ++i) {
      table[run.first + i] = static_cast<int16_t>(run.setOneFirst + i);
    }
  }
  // Starts at row 1 because row 0, the digits, is already covered by the first run. Each key in a
  // row must be a capital letter, since its distance from 'A' picks the SDL scancode: 'C' lands at
  // SDL_SCANCODE_A + 2. Its set-1 number comes from its place in the row instead, so the third key
  // gets the row's first number plus 2.
  for (size_t r = 1; r < kKeyRows.size(); ++r) {
    const KeyRow& row = kKeyRows[r];
    for (size_t i = 0; i < row.keys.size(); ++i) {
      table[SDL_SCANCODE_A + (row.keys[i] - 'A')] = static_cast<int16_t>(row.first + i);
    }
  }
  return table;
}

}  // namespace

int SetOneScancode(SDL_Scancode key) {
  // A static local is initialised once, on the first call, even if several threads arrive
  // together.
  static const ScancodeTable table = BuildTable();
  // The range is tested before the table is read, so a value outside SDL's scancodes gives -1 as
  // well.
  return key >= 0 && key < SDL_NUM_SCANCODES ? table[key] : -1;
}

}  // namespace tarvel
