/*
 * Turns a browser key name into a set-1 number by trying the table of irregular names first, then
 * the digit, function and letter runs, where arithmetic replaces a table. Each helper answers -1
 * for a name outside its run, so the lookup falls through to the next. Nothing here keeps state
 * between calls.
 */
#include "platform/web_keymap.h"

#include <array>
#include <cstdint>

#include "platform/keys.h"

namespace tarvel {

namespace {

// The views point at string literals, so the constexpr table owns no text and needs no set-up.
struct CodePair {
  std::string_view code;
  int32_t setOne;
};

// Keys outside the digit, letter and function runs. The numeric keypad shares
// its numbers with the cursor block it doubles as, as in the window.
constexpr CodePair kCodePairs[] = {
    {"Escape", kKeyEsc},
    {"Minus", kKeyMinus},
    {"Equal", kKeyEquals},
    {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},
    {"BracketLeft", kKeyLeftBracket},
    {"BracketRight", kKeyRightBracket},
    {"Enter", kKeyEnter},
    {"NumpadEnter", kKeyEnter},
    {"ControlLeft", kKeyCtrl},
    {"ControlRight", kKeyCtrl},
    {"Semicolon", kKeySemicolon},
    {"Quote", kKeyApostrophe},
    {"Backquote", kKeyGrave},
    {"ShiftLeft", kKeyLShift},
    {"Backslash", kKeyBackslash},
    {"Comma", kKeyComma},
    {"Period", kKeyPeriod},
    {"Slash", kKeySlash},
    {"NumpadDivide", kKeySlash},
    {"ShiftRight", kKeyRShift},
    {"NumpadMultiply", kKeyPadMultiply},
    {"AltLeft", kKeyAlt},
    {"AltRight", kKeyAlt},
    {"Space", kKeySpace},
    {"CapsLock", kKeyCapsLock},
    {"NumLock", kKeyNumLock},
    {"ScrollLock", kKeyScrollLock},
    {"Home", kKeyHome},
    {"Numpad7", kKeyHome},
    {"ArrowUp", kKeyUp},
    {"Numpad8", kKeyUp},
    {"PageUp", kKeyPageUp},
    {"Numpad9", kKeyPageUp},
    {"NumpadSubtract", kKeyPadMinus},
    {"ArrowLeft", kKeyLeft},
    {"Numpad4", kKeyLeft},
    {"Numpad5", kKeyPad5},
    {"ArrowRight", kKeyRight},
    {"Numpad6", kKeyRight},
    {"NumpadAdd", kKeyPadPlus},
    {"End", kKeyEnd},
    {"Numpad1", kKeyEnd},
    {"ArrowDown", kKeyDown},
    {"Numpad2", kKeyDown},
    {"PageDown", kKeyPageDown},
    {"Numpad3", kKeyPageDown},
    {"Insert", kKeyInsert},
    {"Numpad0", kKeyInsert},
    {"Delete", kKeyDelete},
    {"NumpadDecimal", kKeyDelete},
    {"F11", kKeyF11},
    {"F12", kKeyF12},
};

// The number after a prefix ("Digit7", "F10"), or -1.
int NumberAfter(std::string_view code, std::string_view prefix) {
  // A bare prefix is refused, or "F" alone would read as 0.
  if (!code.starts_with(prefix) || code.size() == prefix.size()) return -1;
  int number = 0;
  for (char c : code.substr(prefix.size())) {
    // The bound is tested before the next digit goes in: 99 may still grow to 999, but a fourth
    // digit after 123 gives -1, so the number can't overflow.
    if (c < '0' || c > '9' || number > 99) return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

// "Digit1" to "Digit0" run along the top row as set 1 counts them.
int DigitCode(std::string_view code) {
  int digit = NumberAfter(code, "Digit");
  if (digit < 0 || digit > 9) return -1;
  // 0 sits after 9 on the row: "Digit1" gives first + 0, "Digit0" first + 9.
  return kKeyRows[0].first + (digit == 0 ? 9 : digit - 1);
}

int FunctionCode(std::string_view code) {
  int number = NumberAfter(code, "F");
  // The run stops at F10, so F11 and F12 have entries in the table instead.
  return number >= 1 && number <= 10 ? kKeyF1 + number - 1 : -1;
}

// "KeyA" to "KeyZ", by their place along the letter rows.
int LetterCode(std::string_view code) {
  if (code.size() != 4 || !code.starts_with("Key")) return -1;
  // Row 0 is the digit row, which DigitCode handles.
  for (size_t r = 1; r < kKeyRows.size(); ++r) {
    size_t at = kKeyRows[r].keys.find(code[3]);
    if (at != std::string_view::npos) return kKeyRows[r].first + static_cast<int>(at);
  }
  return -1;
}

}  // namespace

int SetOneScancodeOfCode(std::string_view code) {
  for (const CodePair& pair : kCodePairs) {
    if (pair.code == code) return pair.setOne;
  }
  int setOne = DigitCode(code);
  if (setOne < 0) setOne = FunctionCode(code);
  if (setOne < 0) setOne = LetterCode(code);
  return setOne;
}

bool IsKeypadDigitCode(std::string_view code) {
  int digit = NumberAfter(code, "Numpad");
  // Names such as "NumpadEnter" fail at their first letter and give -1.
  return code == "NumpadDecimal" || (digit >= 0 && digit <= 9);
}

}  // namespace tarvel
