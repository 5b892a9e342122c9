#include "script/state_words.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "game/game_fields.h"

namespace tarvel {

namespace {

std::string Text(int32_t v) {
  return IntText(v);
}

std::string Text(double v) {
  return DoubleText(v);
}

// A switch-like -1 for true, as the settings write theirs.
std::string Text(bool v) {
  return v ? "-1" : "0";
}

// Where the stream stands: its 624 words are too many for a line.
std::string Text(const RandomState& rng) {
  return IntText(rng.next);
}

std::string Text(const Remarks& remarks) {
  return IntText(remarks.RantCount);
}

// The playing field row by row, top to bottom, one character a cell ("-" for a marked one).
std::string Text(const BoardGrid& board) {
  std::string text;
  for (int r = 1; r <= kFieldRows; ++r) {
    for (int c = 1; c <= kFieldColumns; ++c) {
      int32_t cell = board[c][r];
      text += cell < 0 ? '-' : static_cast<char>('0' + cell);
    }
  }
  return text;
}

std::string Text(const std::array<int32_t, 3>& cells) {
  return IntText(cells[0]) + "," + IntText(cells[1]) + "," + IntText(cells[2]);
}

std::string Word(const char* name, const std::string& value) {
  return std::string(" ") + name + "=" + value;
}

}  // namespace

std::string StateWords(const Game& game) {
  std::string words;
  VisitGameFields(
      [&words](const char* name, int, const auto& field) { words += Word(name, Text(field)); },
      game);
  return words;
}

std::string DigestWords(const Game& game) {
  std::vector<std::pair<int, std::string>> placed;
  VisitGameFields(
      [&placed](const char* name, int place, const auto& field) {
        if (place != kNoDigest) placed.emplace_back(place, Word(name, Text(field)));
      },
      game);
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string words;
  for (const auto& [place, word] : placed)
    words += word;
  return words;
}

}  // namespace tarvel
