#include "game/high_score_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "game/spiral_backdrop.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"
#include "store/high_scores.h"
#include "support/scratch_dir.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

class HighScoreScreenTest : public ScreenTest {
 protected:
  ScratchDir scratch_{"score-screen"};
  Game game;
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
  game.ElapsedSeconds = 42;
  TypeLater(150000, "abc\x1B bob,xyz\r");  // Esc inside the editor only empties the line
  AtMicros(NowMicros() + 400000, [] { Input.held[kKeyEsc] = true; });
  RunHighScoreScreen(game, 300);
  EXPECT_TRUE(Input.keys.empty());
  HighScoreTable t = LoadHighScores();
  EXPECT_EQ(t[3].name, "bob");
  EXPECT_EQ(t[3].score, 300);
  EXPECT_EQ(t[3].time, 42);
  EXPECT_EQ(t[4].name, "p3");
}

TEST_F(HighScoreScreenTest, ACloseRequestWhileTheTableShowsEndsTheProgram) {
  AtMicros(NowMicros() + 300000, [] { PushKey({KeyKind::Close, 0}); });
  EXPECT_EXIT(RunHighScoreScreen(game, 0), testing::ExitedWithCode(0), "");
}

TEST_F(HighScoreScreenTest, ViewingOnlyWritesNothing) {
  AtMicros(NowMicros() + 300000, [] { Input.held[kKeyEsc] = true; });
  RunHighScoreScreen(game, 0);
  EXPECT_FALSE(fs::exists("data/highscore.dat"));
}

// Every backdrop frame moves the pulse, so its changes time the table's frames.
TEST_F(HighScoreScreenTest, TheTableDrawsAtMostOneFramePerRefresh) {
  std::vector<int64_t> frames;
  int32_t pulse = Spiral.SpiralPulse;
  EveryCall([&] {
    if (Spiral.SpiralPulse == pulse) return;
    pulse = Spiral.SpiralPulse;
    frames.push_back(NowMicros());
  });
  AtMicros(NowMicros() + 2000000, [] { Input.held[kKeyEsc] = true; });
  RunHighScoreScreen(game, 0);
  // Two seconds of refreshes; a frame is timed by the polls before it, so to
  // within a millisecond, far less than the half refresh two frames in one
  // refresh would leave between them.
  ASSERT_GE(frames.size(), 2u);
  auto refresh = static_cast<int64_t>(1e6 / kScriptedRefreshRate);
  EXPECT_LE(frames.size(), 2 * kScriptedRefreshRate + 1);
  std::vector<int64_t> gaps(frames.size());
  std::adjacent_difference(frames.begin(), frames.end(), gaps.begin());
  EXPECT_GT(*std::min_element(gaps.begin() + 1, gaps.end()), refresh / 2);
  // ...and still one on every refresh, as a display would show it.
  EXPECT_LE(*std::max_element(gaps.begin() + 1, gaps.end()), refresh + 1000);
}

}  // namespace
}  // namespace tarvel
