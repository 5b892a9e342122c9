// ReadLine: the one-line editor of the name entry.
#include <algorithm>
#include <cstdio>

#include "gfx/base_letters.h"
#include "gfx/screen.h"
#include "gfx/text_grid.h"

namespace tarvel {

namespace {

constexpr double kKeyPollMs = 25;

struct LineEdit {
  int64_t base;  // running cell index of the line's first character
  size_t maxLength;
  LineLetters letters;
  std::string text;
  size_t pos = 0;

  uint8_t CodeAt(size_t i) const { return i < text.size() ? static_cast<uint8_t>(text[i]) : ' '; }
  // Redraws from `from` to the end, blanking `removed` cells that fell off it.
  void Redraw(size_t from, size_t removed) const {
    for (size_t i = from; i < text.size() + removed; ++i)
      DrawCell(base + i, CodeAt(i));
  }
  // What no longer fits is not typed.
  void Insert(std::string chars) {
    chars.resize(std::min(chars.size(), maxLength - std::min(maxLength, text.size())));
    if (chars.empty()) return;
    text.insert(pos, chars);
    Redraw(pos, 0);
    pos += chars.size();
  }
  // A letter entered as two that would not fit whole is not entered.
  void Type(uint8_t code) {
    std::string chars =
        letters == LineLetters::Base ? BaseLetters(code) : std::string(1, static_cast<char>(code));
    if (text.size() + chars.size() <= maxLength) Insert(chars);
  }
  void Erase(size_t at) {
    text.erase(at, 1);
    Redraw(at, 1);
  }
};

std::string WaitForKey() {
  for (;;) {
    std::string key = ReadKey();
    if (!key.empty()) return key;
    SleepMs(kKeyPollMs);
  }
}

// Handles an extended key; Delete at the line's end rings the bell instead.
void HandleExtended(LineEdit& line, char name) {
  size_t len = line.text.size();
  switch (name) {
    case 'K':
      if (line.pos > 0) --line.pos;
      break;
    case 'M':
      if (line.pos < len) ++line.pos;
      break;
    case 'G':
      line.pos = 0;
      break;
    case 'O':
      line.pos = len;
      break;
    case 'H':
      if (line.pos >= 80) line.pos -= 80;
      break;
    case 'P':
      if (line.pos + 80 <= len) line.pos += 80;
      break;
    case 'S':
      if (line.pos < len) {
        line.Erase(line.pos);
      } else {
        std::fputc(7, stdout);
        std::fflush(stdout);
      }
      break;
    default:
      break;
  }
}

// Handles an ordinary character; returns true when it ends the input.
bool HandleChar(LineEdit& line, uint8_t code) {
  switch (code) {
    case 13:
    case 10:
      return true;
    case 9:
      line.Insert(std::string(8 - line.pos % 8, ' '));
      break;
    case 8:
      if (line.pos > 0) line.Erase(--line.pos);
      break;
    case 27: {
      size_t removed = line.text.size();
      line.text.clear();
      line.pos = 0;
      line.Redraw(0, removed);
      break;
    }
    default:
      if (code >= 32) line.Type(code);
      break;
  }
  return false;
}

}  // namespace

std::string ReadLine(const std::string& prompt, size_t maxLength, LineLetters letters) {
  PrintText(prompt + "? ", false);
  LineEdit line{CellIndex(TextCursor.row, TextCursor.column), maxLength, letters, {}};
  for (;;) {
    DrawCellUnderline(line.base + line.pos);
    std::string key = WaitForKey();
    DrawCell(line.base + line.pos, line.CodeAt(line.pos));
    if (key == WindowCloseKey) {
      UnreadCloseRequest();  // the caller ends the program, after keeping the text
      break;
    }
    bool done = false;
    if (key.size() == 1) {
      done = HandleChar(line, static_cast<uint8_t>(key[0]));
    } else if (key.size() == 2) {
      HandleExtended(line, key[1]);
    }
    if (done) break;
  }
  PlaceCursorAt(line.base + line.text.size());
  TextCursor = {TextCursor.row + 1, 1};
  return line.text;
}

}  // namespace tarvel
