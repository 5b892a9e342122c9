// The five best results, kept scrambled in data/highscore.dat.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "store/stored_file.h"

namespace tarvel {

struct HighScoreEntry {
  std::string name;
  int32_t score = 0;
  int32_t time = 0;  // whole seconds
};
// Ranks 1 to 5, best first; slot 0 is never used.
using HighScoreTable = std::array<HighScoreEntry, 6>;

// The longest name kept: fourteen of the widest letters still end clear of
// the table's Score column (the scrambler would keep 32 places safe).
constexpr size_t kMaxNameLength = 14;

// Its own inverse: each byte is XORed with a key that depends on its position.
std::string ScrambleText(const std::string& text);
// The name as the file can keep it: cut to kMaxNameLength, and each byte that
// would scramble into a delimiter at its place stored as '?'.
std::string StorableName(const std::string& name);
HighScoreTable LoadHighScores();
// Writes the table, or leaves the file as it was and says why.
SaveResult SaveHighScores(const HighScoreTable& table);
// Moves the entries from the first rank whose score is at most newScore down
// one place and puts the new score there. Returns that rank, or 0 for none.
int InsertHighScore(HighScoreTable& table, int32_t newScore, int32_t time);

}  // namespace tarvel
