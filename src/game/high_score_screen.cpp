#include "game/high_score_screen.h"

#include "core/number_text.h"
#include "game/foot_line.h"
#include "game/replay_session.h"
#include "game/shutdown.h"
#include "game/spiral_backdrop.h"
#include "gfx/image_font.h"
#include "gfx/screen.h"
#include "platform/keys.h"
#include "store/high_scores.h"
#include "store/text_file.h"

namespace tarvel {

namespace {

// Changes only a to z; digits, spaces and bytes outside ASCII pass through as they are.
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
    // Rank 1 stands at y 110 and rank 5 at 230.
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
  TextSource typed =
      TextFromLine(ReadLine("ENTER YOUR NAME! :  ", kMaxNameLength, LineLetters::Base));
  return ReadTextItem(typed);
}

}  // namespace

void RunHighScoreScreen(Game& game, int32_t newScore) {
  EndGameRecording(game);
  BeginScreen();
  HighScoreTable table = LoadHighScores();
  FlushKeys(1);
  SleepMs(100);
  ClearScreen();
  SaveResult saved{true, ""};
  if (int rank = InsertHighScore(table, newScore, game.ElapsedSeconds)) {
    table[rank].name = AskName();
    saved = SaveHighScores(table);
    // The replays follow the table on disk: they move only once it is saved.
    if (saved.saved) KeepFinishedReplay(table, rank);
    // Closing the window at the prompt keeps the name as typed so far.
    if (CloseRequested()) Quit(Release::All);
    BeginScreen();
  }
  ClearScreen();
  for (;;) {
    LockScreen();
    DrawSpiralBackdrop(Spiral);
    // A close request read between the backdrop and the table ends at once,
    // without releasing anything.
    if (IsCloseRequest(ReadKey())) Quit(Release::Nothing);
    DrawTable(table);
    // The entry stays in the table for this visit all the same.
    if (!saved.saved) DrawFootLine("Could not save the high scores: " + saved.reason);
    UnlockScreen();
    if (IsCloseRequest(ReadKey())) Quit(Release::All);
    if (KeyHeld(kKeyEsc)) {
      FlushKeys(1);
      SleepMs(100);
      return;
    }
    // One table frame per refresh: drawn any faster, the backdrop would
    // spin ahead of what any display shows, and burn a core doing it.
    WaitForRefresh();
  }
}

}  // namespace tarvel
