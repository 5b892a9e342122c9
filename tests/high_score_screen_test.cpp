#include "game/high_score_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/game_loop.h"
#include "platform/keys.h"
#include "store/high_scores.h"
#include "support/scratch_dir.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

class HighScoreScreenTest : public ScreenTest {
 protected:
  ScratchDir scratch_{"score-screen"};
};

void TypeLater(int64_t micros, const std::string& text) {
  AtMicros(NowMicros() + micros, [text] {
    for (unsigned char c : text)
      PushKey({KeyKind::Char, c});
  });
}

TEST_F(HighScoreScreenTest, TheScreenTakesANameStoresItAndLeavesOnEsc) {
  HighScoreTable table;
  for (int r = 1; r <= 5; ++r)
    table[r] = {"p" + std::to_string(r), 600 - 100 * r, 10 * r};
  SaveHighScores(table);
  ElapsedSeconds = 42;
  TypeLater(150000, "abc\x1B bob,xyz\r");  // Esc inside the editor only empties the line
  AtMicros(NowMicros() + 400000, [] { Input.held[kKeyEsc] = true; });
  RunHighScoreScreen(300);
  EXPECT_TRUE(Input.keys.empty());
  HighScoreTable t = LoadHighScores();
  EXPECT_EQ(t[3].name, "bob");
  EXPECT_EQ(t[3].score, 300);
  EXPECT_EQ(t[3].time, 42);
  EXPECT_EQ(t[4].name, "p3");
}

TEST_F(HighScoreScreenTest, ViewingOnlyWritesNothing) {
  AtMicros(NowMicros() + 300000, [] { Input.held[kKeyEsc] = true; });
  RunHighScoreScreen(0);
  EXPECT_FALSE(fs::exists("data/highscore.dat"));
}

}  // namespace
}  // namespace tarvel
