// The numbers the game knows keys by: PC set-1 scancodes, as KeyHeld takes
// them and as extended key-buffer entries carry them. Every layer may use them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvel {

constexpr int32_t kKeyEsc = 1;
constexpr int32_t kKeyMinus = 12;
constexpr int32_t kKeyEquals = 13;
constexpr int32_t kKeyBackspace = 14;
constexpr int32_t kKeyTab = 15;
constexpr int32_t kKeyP = 25;
constexpr int32_t kKeyLeftBracket = 26;
constexpr int32_t kKeyRightBracket = 27;
constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyCtrl = 29;
constexpr int32_t kKeyH = 35;
constexpr int32_t kKeySemicolon = 39;
constexpr int32_t kKeyApostrophe = 40;
constexpr int32_t kKeyGrave = 41;
constexpr int32_t kKeyLShift = 42;
constexpr int32_t kKeyBackslash = 43;
constexpr int32_t kKeyComma = 51;
constexpr int32_t kKeyPeriod = 52;
constexpr int32_t kKeySlash = 53;
constexpr int32_t kKeyRShift = 54;
constexpr int32_t kKeyPadMultiply = 55;
constexpr int32_t kKeyAlt = 56;
constexpr int32_t kKeySpace = 57;
constexpr int32_t kKeyCapsLock = 58;
constexpr int32_t kKeyF1 = 59;
constexpr int32_t kKeyF10 = 68;
constexpr int32_t kKeyNumLock = 69;
constexpr int32_t kKeyScrollLock = 70;
// The cursor block; the numeric keypad shares these numbers.
constexpr int32_t kKeyHome = 71;
constexpr int32_t kKeyUp = 72;
constexpr int32_t kKeyPageUp = 73;
constexpr int32_t kKeyPadMinus = 74;
constexpr int32_t kKeyLeft = 75;
constexpr int32_t kKeyPad5 = 76;
constexpr int32_t kKeyRight = 77;
constexpr int32_t kKeyPadPlus = 78;
constexpr int32_t kKeyEnd = 79;
constexpr int32_t kKeyDown = 80;
constexpr int32_t kKeyPageDown = 81;
constexpr int32_t kKeyInsert = 82;
constexpr int32_t kKeyDelete = 83;
constexpr int32_t kKeyF11 = 87;
constexpr int32_t kKeyF12 = 88;
// Held states are kept for the numbers below this.
constexpr int32_t kKeyCount = 128;

struct KeyName {
  std::string_view name;
  int32_t code;
};
// The keys scripts and tools call by name; letters and digits go by KeyRows.
constexpr std::array<KeyName, 27> kKeyNames = {{
    {"Esc", kKeyEsc},         {"Minus", kKeyMinus},
    {"Equals", kKeyEquals},   {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},         {"Enter", kKeyEnter},
    {"Ctrl", kKeyCtrl},       {"LShift", kKeyLShift},
    {"RShift", kKeyRShift},   {"Alt", kKeyAlt},
    {"Space", kKeySpace},     {"CapsLock", kKeyCapsLock},
    {"F11", kKeyF11},         {"F12", kKeyF12},
    {"Home", kKeyHome},       {"Up", kKeyUp},
    {"PageUp", kKeyPageUp},   {"Left", kKeyLeft},
    {"Right", kKeyRight},     {"End", kKeyEnd},
    {"Down", kKeyDown},       {"PageDown", kKeyPageDown},
    {"Insert", kKeyInsert},   {"Delete", kKeyDelete},
    {"NumLock", kKeyNumLock}, {"Comma", kKeyComma},
    {"Period", kKeyPeriod},
}};

// Set-1 numbers the digits and letters along the keyboard's rows.
struct KeyRow {
  std::string_view keys;
  int32_t first;
};
constexpr std::array<KeyRow, 4> kKeyRows = {
    {{"1234567890", 2}, {"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}}};

}  // namespace tarvel
