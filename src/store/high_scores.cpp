#include "store/high_scores.h"

#include <cmath>
#include <cstring>

#include "core/number_text.h"
#include "core/rounding.h"
#include "store/text_file.h"

namespace tarvel {

namespace {

const char* const kHighScoreFile = "data\\highscore.dat";

// With these, the key of each of the first 32 positions has its top bit set,
// so a printable ASCII byte never scrambles into a comma, a line end, a zero,
// a blank, a tab or a quote: names of that length and every number text read
// back as they were written.
constexpr double kScrambleA = 113;
constexpr double kScrambleB = 6;
// What a stored byte must not be: the item reader's delimiters, the blanks it
// trims and a zero (strchr also finds the terminating zero).
const char* const kDelimiters = ",\r\n\" \t";

}  // namespace

std::string ScrambleText(const std::string& text) {
  std::string out = text;
  for (size_t i = 1; i <= out.size(); ++i) {
    auto position = static_cast<double>(i);
    int32_t key = RoundEven(std::sin(kScrambleA * position) * (kScrambleB * position));
    out[i - 1] = static_cast<char>(static_cast<uint8_t>(out[i - 1]) ^ (key & 0xFF));
  }
  return out;
}

std::string StorableName(const std::string& name) {
  std::string kept = name.substr(0, kMaxNameLength);
  const std::string scrambled = ScrambleText(kept);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (std::strchr(kDelimiters, scrambled[i]) != nullptr) kept[i] = '?';
  }
  return kept;
}

HighScoreTable LoadHighScores() {
  HighScoreTable table;
  TextSource file = OpenTextFile(kHighScoreFile);
  for (int r = 1; r <= 5; ++r) {
    table[r].name = ScrambleText(ReadTextItem(file));
    table[r].score = TextNumberValue(ScrambleText(ReadTextItem(file)));
    table[r].time = TextNumberValue(ScrambleText(ReadTextItem(file)));
  }
  return table;
}

SaveResult SaveHighScores(const HighScoreTable& table) {
  std::string text;
  for (int r = 1; r <= 5; ++r) {
    text += ScrambleText(StorableName(table[r].name)) + "," +
            ScrambleText(IntText(table[r].score)) + "," + ScrambleText(IntText(table[r].time)) +
            "\n";
  }
  return WriteTextFile(kHighScoreFile, text);
}

int InsertHighScore(HighScoreTable& table, int32_t newScore, int32_t time) {
  if (newScore <= 0) return 0;
  for (int r = 1; r <= 5; ++r) {
    if (table[r].score > newScore) continue;
    for (int k = 5; k > r; --k)
      table[k] = table[k - 1];
    table[r] = {"", newScore, time};
    return r;
  }
  return 0;
}

}  // namespace tarvel
