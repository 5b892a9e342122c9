// Scripted games of each mode through their level-ups: held against stored
// digests landing by landing, and read for the level-up rules of the modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "gfx/image_font.h"
#include "support/drawn_on_shot.h"
#include "support/game_dir.h"
#include "support/png_read.h"
#include "support/script_run.h"
#include "support/text_on_shot.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

int Number(const OutputWords& words, const std::string& name) {
  return std::stoi(words.at(name));
}

const std::string kEmptyField(98, '0');

class ModeReplaysE2eTest : public ::testing::Test {
 protected:
  // Runs tests/scripts/NAME.tvs in a fresh game directory with the replays' settings.
  RunResult Replay(const std::string& name) {
    const GameDir& dir = *dirs_.emplace_back(std::make_unique<GameDir>("replay-" + name));
    fs::copy_file(TARVEL_SCRIPTS_DIR "/replay_options.ini", dir.data() / "options.ini",
                  fs::copy_options::overwrite_existing);
    return RunScript(dir.root(), TARVEL_SCRIPTS_DIR "/" + name + ".tvs");
  }
  Picture Shot(const std::string& name, const std::string& file) {
    Picture shot;
    EXPECT_TRUE(ReadPicture((dirs_.back()->root() / file).string(), shot)) << name << " " << file;
    return shot;
  }
  std::vector<std::unique_ptr<GameDir>> dirs_;
};

bool ShowsLevelUp(const Picture& shot) {
  return ShotShowsDrawing(shot,
                          [] { DrawText(100, 200, "LEVEL UP!", NormalFont, 1, kTextMasked); }) &&
         ShowsText(shot, 100, 240, "Press space to continue");
}

// An unintended change of play fails here at the landing where it drifted; an
// intended one is tests/scripts/regenerate_digests.sh. A digest must still
// reach its level-ups, or it no longer covers them.
TEST_F(ModeReplaysE2eTest, EachModeReplaysLandingByLandingThroughALevelUp) {
  struct Case {
    const char* name;
    const char* lastLevel;
    const char* lastBonus;  // CHALLENGE's level-ups leave the bonus
  } cases[] = {{"arcade_replay", "3", "100"},
               {"timetrial_replay", "2", "50"},
               {"challenge_replay", "2", "0"}};
  for (const Case& c : cases) {
    RunResult r = Replay(c.name);
    ASSERT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_EQ(LandingText(r.out), Slurp(TARVEL_SCRIPTS_DIR "/" + std::string(c.name) + ".expected"))
        << c.name;
    auto landings = OutputLines(r.out, "landing ");
    auto states = OutputLines(r.out, "state ");
    ASSERT_FALSE(landings.empty()) << c.name;
    ASSERT_FALSE(states.empty()) << c.name;
    EXPECT_EQ(landings.back().at("level"), c.lastLevel) << c.name;
    EXPECT_EQ(states.back().at("level"), c.lastLevel) << c.name;
    EXPECT_EQ(states.back().at("bonus"), c.lastBonus) << c.name;
    EXPECT_TRUE(ShowsLevelUp(Shot(c.name, "levelup.png"))) << c.name;
  }
}

// Level L is won at (LevelBonus + 500) x L, and each level-up adds 50 to the
// bonus: 500, then 1100.
TEST_F(ModeReplaysE2eTest, ArcadeLevelsUpAtFiveHundredThenAtElevenHundred) {
  RunResult r = Replay("arcade_replay");
  ASSERT_EQ(r.status, 0) << r.err;
  auto landings = OutputLines(r.out, "landing ");
  for (auto [level, target] : {std::pair{1, 500}, std::pair{2, 1100}}) {
    size_t reached = 0;
    while (reached < landings.size() && Number(landings[reached], "score") < target)
      ++reached;
    ASSERT_LT(reached + 1, landings.size()) << target << " is reached before the end";
    EXPECT_EQ(Number(landings[reached], "level"), level) << target;
    // The piece that spawned with the target reached is dropped: the next
    // spawn starts the new level on an empty field, the score kept.
    EXPECT_EQ(Number(landings[reached + 1], "level"), level + 1) << target;
    EXPECT_EQ(landings[reached + 1].at("board"), kEmptyField) << target;
    EXPECT_EQ(landings[reached + 1].at("score"), landings[reached].at("score")) << target;
  }
  // With a second target of 1000 these landings would have levelled up already.
  EXPECT_TRUE(std::any_of(landings.begin(), landings.end(), [](const OutputWords& w) {
    return w.at("level") == "2" && Number(w, "score") >= 1000 && Number(w, "score") < 1100;
  }));
  auto states = OutputLines(r.out, "state ");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].at("level"), "2");
  EXPECT_EQ(states[0].at("bonus"), "50");
  EXPECT_EQ(states[1].at("level"), "3");
  EXPECT_EQ(states[1].at("bonus"), "100");
}

// At the end of the first minute a score of 500 or more levels up: the bonus
// grows by 50, LEVEL UP! shows, and play goes on with the score kept. Reaching
// the target earlier does not level up before the minute is over.
TEST_F(ModeReplaysE2eTest, TimeTrialMeetingTheFirstMinutesTargetLevelsUpAtTheDeadline) {
  RunResult r = Replay("timetrial_replay");
  ASSERT_EQ(r.status, 0) << r.err;
  auto states = OutputLines(r.out, "state ");
  ASSERT_EQ(states.size(), 2u);
  const OutputWords& before = states[0];
  EXPECT_EQ(before.at("elapsed"), "59");
  EXPECT_EQ(before.at("level"), "1");
  EXPECT_EQ(before.at("bonus"), "0");
  EXPECT_GE(Number(before, "score"), 500);
  EXPECT_LT(Number(before, "score"), 550) << "close above the target: a higher one is not met";
  const OutputWords& after = states[1];
  EXPECT_EQ(after.at("level"), "2");
  EXPECT_EQ(after.at("bonus"), "50");
  EXPECT_EQ(after.at("score"), before.at("score"));
  EXPECT_EQ(after.at("falling"), "-1");
  EXPECT_EQ(after.at("ingame"), "-1");
  EXPECT_TRUE(ShowsLevelUp(Shot("timetrial_replay", "levelup.png")));

  auto landings = OutputLines(r.out, "landing ");
  size_t first = 0;
  while (first < landings.size() && Number(landings[first], "level") == 1)
    ++first;
  ASSERT_GT(first, 0u);
  ASSERT_LT(first + 1, landings.size()) << "pieces land at level 2";
  EXPECT_LT(Number(landings[first - 1], "t"), 60000);
  EXPECT_GT(Number(landings[first], "t"), 60000);
  EXPECT_EQ(landings[first].at("board"), kEmptyField);
  EXPECT_NE(landings.back().at("board"), kEmptyField);
  EXPECT_EQ(landings.back().at("level"), "2");
}

}  // namespace
}  // namespace tarvel
