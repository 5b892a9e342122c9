// The one list of a game's fields: each field it names is seen by equality,
// kept by the snapshot and printed on the state line, so a field added to the
// list is in all of them.
#include "game/game_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/replay_snapshot.h"
#include "script/state_words.h"

namespace tarvel {
namespace {

// A change that keeps the field within what a snapshot may hold.
void Change(int32_t& v) {
  ++v;
}
void Change(double& v) {
  v += 1;
}
void Change(bool& v) {
  v = !v;
}
void Change(RandomState& rng) {
  rng.next = 5;
}
void Change(Remarks& remarks) {
  remarks.RantCount = 1;
  remarks.RantList[1] = "x";
}
void Change(BoardGrid& board) {
  board[3][7] = 5;
}
void Change(std::array<int32_t, 3>& cells) {
  cells[1] = 6;
}

int FieldCount() {
  int count = 0;
  const Game game;
  VisitGameFields([&count](const char*, int, const auto&) { ++count; }, game);
  return count;
}

// A fresh game with only its field number `which` changed; its name in name.
Game WithChanged(int which, std::string& name) {
  Game game;
  int index = 0;
  VisitGameFields(
      [&](const char* fieldName, int, auto& field) {
        if (index++ != which) return;
        Change(field);
        name = fieldName;
      },
      game);
  return game;
}

TEST(GameFieldsTest, EachFieldIsSeenByEqualityTheSnapshotAndTheStateLine) {
  const Game fresh;
  const std::vector<uint8_t> freshSnapshot = TakeSnapshot(fresh);
  const std::string freshWords = StateWords(fresh);
  ASSERT_GT(FieldCount(), 20);
  for (int which = 0; which < FieldCount(); ++which) {
    std::string name;
    const Game changed = WithChanged(which, name);
    EXPECT_FALSE(changed == fresh) << name;
    const std::vector<uint8_t> snapshot = TakeSnapshot(changed);
    EXPECT_NE(snapshot, freshSnapshot) << name;
    Game restored;
    std::string why;
    ASSERT_TRUE(RestoreSnapshot(restored, snapshot, why)) << name << ": " << why;
    EXPECT_TRUE(restored == changed) << name;
    EXPECT_NE(StateWords(changed), freshWords) << name;
  }
}

TEST(GameFieldsTest, TheLandingLineKeepsItsStoredOrder) {
  Game game;
  game.Score = 60;
  game.Level = 2;
  game.Explodes = 3;
  game.FallingPiece.Cells = {5, 4, 1};
  EXPECT_EQ(DigestWords(game),
            " score=60 level=2 explodes=3 board=" + std::string(98, '0') + " next=5,4,1");
}

TEST(GameFieldsTest, ADamagedSnapshotLeavesTheGameAsItWas) {
  Game game;
  game.Score = 7;
  std::vector<uint8_t> snapshot = TakeSnapshot(Game{});
  snapshot.pop_back();
  std::string why;
  EXPECT_FALSE(RestoreSnapshot(game, snapshot, why));
  EXPECT_EQ(why, "a damaged snapshot");
  EXPECT_EQ(game.Score, 7);
}

}  // namespace
}  // namespace tarvel
