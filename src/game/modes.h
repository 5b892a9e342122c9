// The three modes, one row each: how the mode menu shows it, its music, and
// its rule, as data the frame loop applies.
#pragma once

#include <array>
#include <cstdint>

#include "core/modes.h"
#include "sound/sound.h"

namespace tarvel {

enum class GameMode : int32_t { Arcade = 1, TimeTrial = 2, Challenge = 3 };

// What a level asks for: the score of (LevelBonus + 500) x Level, or as many
// explosions as the level's number.
enum class LevelGoal { Score, Explodes };

// A message screen: its text, how long it waits before it takes Space, and
// whether the game ends after it (such a screen draws its text under the lock).
struct ModeMessage {
  const char* text;
  double waitMs;
  bool endsGame;
};

struct ModeRule {
  LevelGoal goal;
  // 0: the level is won as soon as its goal is met. Otherwise the goal is
  // looked at once Level x deadlineSeconds of play have gone, and the game
  // ends with the failure message when it was not met.
  int32_t deadlineSeconds;
  int32_t bonusStep;  // added to LevelBonus at each level-up
  ModeMessage levelUp;
  ModeMessage failure;
};

// One line of the description beside the pointer on the mode menu: the text
// and its dark strip (Strips[strip]), each offset from the pointer's y.
struct DescriptionLine {
  const char* text;
  int32_t textDy;
  int32_t stripDy;
};

struct ModeRow {
  GameMode mode;
  int32_t menuX;  // where its name starts on the mode menu
  int strip;
  std::array<DescriptionLine, 2> description;  // a line without text is not drawn
  Track music;
  ModeRule rule;
};

inline constexpr ModeMessage kLevelUp500{"LEVEL UP!", 500, false};

inline constexpr auto kModes = std::to_array<ModeRow>({
    {GameMode::Arcade,
     224,
     1,
     {{{"The Regular Game. Excellent For Long Games!", 0, 0}, {nullptr, 0, 0}}},
     Track::Game,
     {LevelGoal::Score, 0, 50, kLevelUp500, {nullptr, 0, false}}},
    {GameMode::TimeTrial,
     176,
     2,
     {{{"Race Against Time!", 0, 0}, {nullptr, 0, 0}}},
     Track::Game,
     {LevelGoal::Score, 60, 50, kLevelUp500, {"TIME OVER!", 500, true}}},
    {GameMode::Challenge,
     176,
     3,
     {{{"Create Explodes To Level Up In Time Limit!", 0, 0},
       {"How Much pressure can you withstand?", 10, 12}}},
     Track::Game,
     {LevelGoal::Explodes, 120, 0, {"LEVEL UP!", 1000, false}, {"YOU FAILED!", 1000, true}}},
});
static_assert(kModes.size() == kModeCount, "a row for every mode core/modes.h names");

constexpr bool ModesInNumberOrder() {
  for (int k = 0; k < kModeCount; ++k) {
    if (static_cast<int>(kModes[k].mode) != k + 1) return false;
  }
  return true;
}
static_assert(ModesInNumberOrder(), "row k of kModes is mode k + 1");

const ModeRow& ModeOf(GameMode mode);

}  // namespace tarvel
