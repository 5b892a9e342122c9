// The page's key codes reach the same set-1 numbers as the window's keys.
#include "platform/web_keymap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl_keymap.h"

namespace tarvel {
namespace {

// One physical key under its two names: the browser's KeyboardEvent code and SDL's scancode.
struct SameKey {
  std::string code;
  SDL_Scancode sdl;
};

// Keys with irregular names are listed by hand; letters, digits and the first ten function keys
// follow by counting, since SDL numbers each of those runs consecutively.
std::vector<SameKey> EveryKeyBothKnow() {
  std::vector<SameKey> keys = {
      {"Escape", SDL_SCANCODE_ESCAPE},
      {"Minus", SDL_SCANCODE_MINUS},
      {"Equal", SDL_SCANCODE_EQUALS},
      {"Backspace", SDL_SCANCODE_BACKSPACE},
      {"Tab", SDL_SCANCODE_TAB},
      {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
      {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
      {"Enter", SDL_SCANCODE_RETURN},
      {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
      {"ControlLeft", SDL_SCANCODE_LCTRL},
      {"ControlRight", SDL_SCANCODE_RCTRL},
      {"Semicolon", SDL_SCANCODE_SEMICOLON},
      {"Quote", SDL_SCANCODE_APOSTROPHE},
      {"Backquote", SDL_SCANCODE_GRAVE},
      {"ShiftLeft", SDL_SCANCODE_LSHIFT},
      {"Backslash", SDL_SCANCODE_BACKSLASH},
      {"Comma", SDL_SCANCODE_COMMA},
      {"Period", SDL_SCANCODE_PERIOD},
      {"Slash", SDL_SCANCODE_SLASH},
      {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
      {"ShiftRight", SDL_SCANCODE_RSHIFT},
      {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
      {"AltLeft", SDL_SCANCODE_LALT},
      {"AltRight", SDL_SCANCODE_RALT},
      {"Space", SDL_SCANCODE_SPACE},
      {"CapsLock", SDL_SCANCODE_CAPSLOCK},
      {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
      {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
      {"Home", SDL_SCANCODE_HOME},
      {"ArrowUp", SDL_SCANCODE_UP},
      {"PageUp", SDL_SCANCODE_PAGEUP},
      {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
      {"ArrowLeft", SDL_SCANCODE_LEFT},
      {"Numpad5", SDL_SCANCODE_KP_5},
      {"ArrowRight", SDL_SCANCODE_RIGHT},
      {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
      {"End", SDL_SCANCODE_END},
      {"ArrowDown", SDL_SCANCODE_DOWN},
      {"PageDown", SDL_SCANCODE_PAGEDOWN},
      {"Insert", SDL_SCANCODE_INSERT},
      {"Delete", SDL_SCANCODE_DELETE},
      {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
      {"F11", SDL_SCANCODE_F11},
      {"F12", SDL_SCANCODE_F12},
  };
  // For i = 2 this pairs "KeyC" with SDL_SCANCODE_C.
  for (int i = 0; i < 26; ++i)
    keys.push_back({std::string("Key") + static_cast<char>('A' + i),
                    static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)});
  // The runs start at 1, hence the minus one: i = 7 gives SDL_SCANCODE_1 + 6, which is the 7 key.
  for (int i = 1; i <= 9; ++i) {
    keys.push_back(
        {"Digit" + std::to_string(i), static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1)});
    keys.push_back(
        {"Numpad" + std::to_string(i), static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i - 1)});
  }
  // SDL places 0 after 9 in both runs, so the loop's sum would miss it: i = 0 would land on the
  // key numbered just before 1.
  keys.push_back({"Digit0", SDL_SCANCODE_0});
  keys.push_back({"Numpad0", SDL_SCANCODE_KP_0});
  // F11 and F12 are already in the table above.
  for (int i = 1; i <= 10; ++i)
    keys.push_back({"F" + std::to_string(i), static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i - 1)});
  return keys;
}

TEST(WebKeymap, EveryKeyHasTheWindowsNumber) {
  for (const SameKey& key : EveryKeyBothKnow()) {
    EXPECT_EQ(SetOneScancodeOfCode(key.code), SetOneScancode(key.sdl)) << key.code;
    // Equality alone would also hold if both maps answered -1, so the number must be a real one
    // too.
    EXPECT_GE(SetOneScancodeOfCode(key.code), 0) << key.code;
  }
}

// Mostly near misses: a prefix with nothing after it, a letter or digit too many, the wrong case,
// and F0 and F13 just outside the range. They catch a lookup that matches only the start of a code
// or skips a bounds check.
TEST(WebKeymap, CodesTheGameHasNoNumberForGiveNone) {
  for (const char* code : {"", "Key", "KeyAA", "Keya", "Digit", "Digit10", "F0", "F13", "F",
                           "Numpad", "MetaLeft", "IntlBackslash", "escape"})
    EXPECT_EQ(SetOneScancodeOfCode(code), -1) << code;
}

TEST(WebKeymap, OnlyTheKeypadsDigitsAndPointTypeWithNumLock) {
  // Both ends of the digit range are tried, along with the decimal point.
  for (const char* code : {"Numpad0", "Numpad7", "Numpad9", "NumpadDecimal"})
    EXPECT_TRUE(IsKeypadDigitCode(code)) << code;
  // Each of these fails in its own way: no digit, one digit too many, keypad keys that type no
  // digit, a digit off the keypad, and a navigation key.
  for (const char* code : {"Numpad", "Numpad10", "NumpadEnter", "NumpadAdd", "Digit4", "Home"})
    EXPECT_FALSE(IsKeypadDigitCode(code)) << code;
}

}  // namespace
}  // namespace tarvel
