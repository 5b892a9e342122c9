#include "platform/sdl_keymap.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvel {

namespace {

struct KeyPair {
  SDL_Scancode sdl;
  uint8_t setOne;
};

// Keys outside the runs and letter rows below. The numeric keypad shares its
// numbers with the cursor block it doubles as.
constexpr KeyPair kKeyPairs[] = {
    {SDL_SCANCODE_ESCAPE, 1},        {SDL_SCANCODE_MINUS, 12},     {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},    {SDL_SCANCODE_TAB, 15},       {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28},    {SDL_SCANCODE_KP_ENTER, 28},
    {SDL_SCANCODE_LCTRL, 29},        {SDL_SCANCODE_RCTRL, 29},     {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},   {SDL_SCANCODE_GRAVE, 41},     {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},    {SDL_SCANCODE_COMMA, 51},     {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},        {SDL_SCANCODE_KP_DIVIDE, 53}, {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},  {SDL_SCANCODE_LALT, 56},      {SDL_SCANCODE_RALT, 56},
    {SDL_SCANCODE_SPACE, 57},        {SDL_SCANCODE_CAPSLOCK, 58},  {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},   {SDL_SCANCODE_HOME, 71},      {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_UP, 72},           {SDL_SCANCODE_KP_8, 72},      {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_KP_9, 73},         {SDL_SCANCODE_KP_MINUS, 74},  {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_KP_4, 75},         {SDL_SCANCODE_KP_5, 76},      {SDL_SCANCODE_RIGHT, 77},
    {SDL_SCANCODE_KP_6, 77},         {SDL_SCANCODE_KP_PLUS, 78},   {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_KP_1, 79},         {SDL_SCANCODE_DOWN, 80},      {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_PAGEDOWN, 81},     {SDL_SCANCODE_KP_3, 81},      {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_KP_0, 82},         {SDL_SCANCODE_DELETE, 83},    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_F11, 87},          {SDL_SCANCODE_F12, 88},
};

// Runs of keys that both numberings count in the same order.
struct KeyRun {
  SDL_Scancode first;
  int count;
  uint8_t setOneFirst;
};
constexpr KeyRun kKeyRuns[] = {{SDL_SCANCODE_1, 10, 2}, {SDL_SCANCODE_F1, 10, 59}};

// Set-1 numbers the letters along the keyboard's rows, SDL alphabetically.
struct LetterRow {
  std::string_view letters;
  uint8_t first;
};
constexpr LetterRow kLetterRows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};

using ScancodeTable = std::array<int16_t, SDL_NUM_SCANCODES>;

ScancodeTable BuildTable() {
  ScancodeTable table;
  table.fill(-1);
  for (const KeyPair& pair : kKeyPairs) {
    table[pair.sdl] = pair.setOne;
  }
  for (const KeyRun& run : kKeyRuns) {
    for (int i = 0; i < run.count; ++i) {
      table[run.first + i] = static_cast<int16_t>(run.setOneFirst + i);
    }
  }
  for (const LetterRow& row : kLetterRows) {
    for (size_t i = 0; i < row.letters.size(); ++i) {
      table[SDL_SCANCODE_A + (row.letters[i] - 'A')] = static_cast<int16_t>(row.first + i);
    }
  }
  return table;
}

}  // namespace

int SetOneScancode(SDL_Scancode key) {
  static const ScancodeTable table = BuildTable();
  return key >= 0 && key < SDL_NUM_SCANCODES ? table[key] : -1;
}

}  // namespace tarvel
