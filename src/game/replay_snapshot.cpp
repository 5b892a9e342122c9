/*
 * Turns a Game into bytes and back by walking the one field list with either a Writer or a Reader.
 * Values picks the encoding from each field's type and breaks compound fields into single values.
 * Restoring decodes into a scratch Game, checks that the bytes came out even, then has Misfit
 * check the ranges, and only then touches the caller's game.
 */
#include "game/replay_snapshot.h"

#include <cmath>

#include "core/byte_stream.h"
#include "game/game_fields.h"

namespace tarvel {

namespace {

constexpr uint64_t kLongestRant = 4096;

// The overload is chosen by the field's C++ type, so changing a type in Game can change the layout
// of the snapshot. The Reader needs a matching overload for each one here.
struct Writer {
  ByteWriter out;
  void operator()(int32_t v) { out.I32(v); }
  void operator()(uint32_t v) { out.I32(static_cast<int32_t>(v)); }
  void operator()(double v) { out.F64(v); }
  void operator()(bool v) { out.U8(v ? 1 : 0); }
  void operator()(const std::string& v) { out.Text(v); }
};

struct Reader {
  ByteReader in;
  void operator()(int32_t& v) { v = in.I32(); }
  void operator()(uint32_t& v) { v = static_cast<uint32_t>(in.I32()); }
  void operator()(double& v) { v = in.F64(); }
  void operator()(bool& v) {
    uint8_t b = in.U8();
    // A byte other than 0 or 1 marks the whole read as failed, and a later good byte cannot clear
    // that.
    in.ok = in.ok && b <= 1;
    v = b == 1;
  }
  void operator()(std::string& v) { v = in.Text(kLongestRant); }
};

// The fields that are more than one value, spelled out for both directions at
// once, so writing and reading cannot drift apart.
template <class Io, class V>
void Values(Io& io, V& v) {
  // Taken by single values; the constrained overloads below win for the compound types.
  io(v);
}

template <class Io, class R>
requires std::is_same_v<std::remove_const_t<R>, RandomState>
void Values(Io& io, R& rng) {
  io(rng.next);
  for (auto& word : rng.words)
    io(word);
}

template <class Io, class R>
requires std::is_same_v<std::remove_const_t<R>, Remarks>
void Values(Io& io, R& remarks) {
  io(remarks.RantCount);
  // When reading, the count has just come from the bytes and is not yet checked, so the second
  // bound keeps the loop inside RantList. Misfit refuses such a count afterwards.
  for (int r = 1; r <= remarks.RantCount && r <= kMaxRants; ++r)
    io(remarks.RantList[r]);
}

template <class Io, class B>
requires std::is_same_v<std::remove_const_t<B>, BoardGrid>
void Values(Io& io, B& board) {
  for (auto& column : board) {
    for (auto& cell : column)
      io(cell);
  }
}

template <class Io, class C>
requires std::is_same_v<std::remove_const_t<C>, std::array<int32_t, 3>>
void Values(Io& io, C& cells) {
  for (auto& cell : cells)
    io(cell);
}

template <class Io, class G>
void AllValues(Io& io, G& game) {
  // Writing passes a const Game, so the fields arrive const; the overloads strip that before
  // comparing types.
  VisitGameFields([&io](const char*, int, auto& field) { Values(io, field); }, game);
}

bool Finite(double v, double low, double high) {
  return std::isfinite(v) && v >= low && v <= high;
}

bool Within(int32_t v, int32_t low, int32_t high) {
  return v >= low && v <= high;
}

// Every value is held to what the game could have left there, so a damaged
// snapshot cannot send the game outside its arrays.
const char* Misfit(const Game& g) {
  if (!Within(g.Rng.next, 0, 624)) return "a damaged random state";
  if (!Finite(g.Settings.FallSpeed, 0, 100)) return "a damaged setting";
  if (!Within(g.Rants.RantCount, 0, kMaxRants) || !Within(g.RantIdx, 0, kMaxRants))
    return "damaged remarks";
  if (!Within(g.ScrollX, 0, 640) || !Within(g.BoomFrame, 0, 3) || !Within(g.BoomTick, 0, 21))
    return "a damaged mascot";
  for (double t : {g.LastSideMove, g.LastRotate, g.GameStartTime, g.FrameStart}) {
    if (!std::isfinite(t)) return "a damaged timer";
  }
  for (const auto& column : g.Board) {
    for (int32_t cell : column) {
      // Negative cells pass here but not in the piece below, because DrawPiece uses its cells as
      // picture indexes without a range check.
      if (!Within(cell, -7, 7)) return "a damaged field";
    }
  }
  const Piece& piece = g.FallingPiece;
  // Column must be whole, as side moves change it by 1. With TopRow at most 12, the cell below the
  // piece is at most row 15.
  if (!Finite(piece.Column, 1, 7) || piece.Column != std::floor(piece.Column) ||
      !Finite(piece.TopRow, 0, 12))
    return "a damaged piece";
  for (int32_t cell : piece.Cells) {
    if (!Within(cell, 0, 7)) return "a damaged piece";
  }
  if (!Finite(g.FallStep, 0, 100) || !Within(g.Level, 1, 1000000) || g.Score < 0 ||
      g.LevelBonus < 0 || g.Explodes < 0 || g.ElapsedSeconds < 0)
    return "damaged counters";
  return nullptr;
}

}  // namespace

std::vector<uint8_t> TakeSnapshot(const Game& game) {
  Writer writer;
  AllValues(writer, game);
  return std::move(writer.out.bytes);
}

bool RestoreSnapshot(Game& game, const std::vector<uint8_t>& snapshot, std::string& why) {
  Game read;
  Reader reader{ByteReader{snapshot}};
  AllValues(reader, read);
  // Leftover bytes are refused as well as missing ones, so a snapshot with a longer field list
  // does not pass.
  if (!reader.in.ok || !reader.in.AtEnd()) {
    why = "a damaged snapshot";
    return false;
  }
  if (const char* misfit = Misfit(read)) {
    why = misfit;
    return false;
  }
  game = read;
  return true;
}

}  // namespace tarvel
