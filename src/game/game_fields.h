// The one list of a game's fields. It makes the replay snapshot (take and
// restore), the script runner's state and digest lines, and equality: a field
// added to Game and given its line here is in all of them. A new field's
// default, which the reset uses, is its initialiser in game/game.h.
//
// The order is the snapshot's, and kept replays hold snapshots: a new field
// goes at the end, and the replays' rules version goes up with it.
#pragma once

#include "game/game.h"

namespace tarvel {

// A field's place on the runner's landing lines. The stored digests fix the
// first five; kDigestLast puts a new field at the end of every line.
constexpr int kNoDigest = 0;
constexpr int kDigestLast = 99;

// Calls visit(name, digestPlace, field of each game...) for every field, in
// order; with two games the fields come in pairs, for comparing.
template <class Visit, class... G>
void VisitGameFields(Visit&& visit, G&... g) {
  visit("rng", kNoDigest, g.Rng...);
  for (const SettingRow& row : kSettingRows) {  // a new setting comes with its row
    if (row.kind == SettingKind::Switch) {
      visit(row.name, kNoDigest, (g.Settings.*row.onOff)...);
    } else {
      visit(row.name, kNoDigest, (g.Settings.*row.number)...);
    }
  }
  visit("rants", kNoDigest, g.Rants...);
  visit("scroll", kNoDigest, g.ScrollX...);
  visit("boomframe", kNoDigest, g.BoomFrame...);
  visit("boomtick", kNoDigest, g.BoomTick...);
  visit("rant", kNoDigest, g.RantIdx...);
  visit("lastsidemove", kNoDigest, g.LastSideMove...);
  visit("lastrotate", kNoDigest, g.LastRotate...);
  visit("gamestart", kNoDigest, g.GameStartTime...);
  visit("framestart", kNoDigest, g.FrameStart...);
  visit("elapsed", kNoDigest, g.ElapsedSeconds...);
  visit("board", 4, g.Board...);
  visit("column", kNoDigest, g.FallingPiece.Column...);
  visit("toprow", kNoDigest, g.FallingPiece.TopRow...);
  visit("next", 5, g.FallingPiece.Cells...);  // after a landing, the piece that spawned
  visit("inplay", kNoDigest, g.PieceInPlay...);
  visit("falling", kNoDigest, g.PieceFalling...);
  visit("ingame", kNoDigest, g.InGame...);
  visit("fallstep", kNoDigest, g.FallStep...);
  visit("score", 1, g.Score...);
  visit("level", 2, g.Level...);
  visit("bonus", kNoDigest, g.LevelBonus...);
  visit("explodes", 3, g.Explodes...);
}

}  // namespace tarvel
