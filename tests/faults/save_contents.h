// The two contents the save loop writes in turn, of different lengths so that
// neither can pass for a piece of the other.
#pragma once

#include "store/high_scores.h"
#include "store/settings.h"

namespace tarvel {

inline GameSettings SettingsA() {
  return {-1, -1, 0.15, -1, 0};
}

inline GameSettings SettingsB() {
  return {0, 0, 0.45, 0, -1};
}

inline HighScoreTable ScoresA() {
  HighScoreTable table;
  for (int r = 1; r <= 5; ++r)
    table[r] = {"A" + std::to_string(r), 100 - r, r};
  return table;
}

inline HighScoreTable ScoresB() {
  HighScoreTable table;
  for (int r = 1; r <= 5; ++r)
    table[r] = {"Second, rank " + std::to_string(r), 900000 - r, 3600 + r};
  return table;
}

}  // namespace tarvel
