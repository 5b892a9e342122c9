#include "store/high_scores.h"

#include <cmath>

#include "app/startup.h"
#include "core/number_text.h"
#include "core/rounding.h"
#include "game/game_loop.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "store/spiral.h"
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

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

void DrawTable(const HighScoreTable& table) {
  DrawText(175, 10, "HIGHSCORES", NormalFont, 1, kTextMasked);
  DrawText(125, 80, "Player", Font24, 1, kTextMasked);
  DrawText(350, 80, "Score", Font24, 1, kTextMasked);
  DrawText(450, 80, "Time Taken", Font24, 1, kTextMasked);
  for (int r = 1; r <= 5; ++r) {
    int y = 80 + 30 * r;
    DrawText(125, y, IntText(r) + ". " + Upper(table[r].name), Font24, 1, kTextMasked);
    DrawText(350, y, IntText(table[r].score), Font24, 1, kTextMasked);
    DrawText(450, y, IntText(table[r].time) + " seconds", Font24, 1, kTextMasked);
  }
  DrawText(200, 400, "Press escape to continue!", Font24, 1, kTextMasked);
}

std::string AskName() {
  LocateText(34, 22);
  PrintText("NEW HIGH SCORE!!", true);
  LocateText(35, 22);
  TextSource typed = TextFromLine(ReadLine("ENTER YOUR NAME! :  "));
  return ReadTextItem(typed);
}

}  // namespace

std::string ScrambleText(const std::string& text) {
  std::string out = text;
  for (size_t i = 1; i <= out.size(); ++i) {
    int32_t key = RoundEven(std::sin(kScrambleA * i) * (kScrambleB * i));
    out[i - 1] = static_cast<char>(static_cast<uint8_t>(out[i - 1]) ^ (key & 0xFF));
  }
  return out;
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

void SaveHighScores(const HighScoreTable& table) {
  std::string text;
  for (int r = 1; r <= 5; ++r) {
    text += ScrambleText(table[r].name) + "," + ScrambleText(IntText(table[r].score)) + "," +
            ScrambleText(IntText(table[r].time)) + "\n";
  }
  WriteTextFile(kHighScoreFile, text);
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

void RunHighScoreScreen(int32_t newScore) {
  HighScoreTable table = LoadHighScores();
  FlushKeys(1);
  SleepMs(100);
  ClearScreen();
  if (int rank = InsertHighScore(table, newScore, ElapsedSeconds)) {
    table[rank].name = AskName();
    SaveHighScores(table);
  }
  ClearScreen();
  for (;;) {
    LockScreen();
    DrawSpiralBackdrop();
    DrawTable(table);
    UnlockScreen();
    if (ReadKey() == WindowCloseKey) {
      ReleaseAll();
      EndProgram(0);
    }
    if (KeyHeld(1)) {
      FlushKeys(1);
      SleepMs(100);
      return;
    }
  }
}

}  // namespace tarvel
