/*
 * Packs the program-wide state a game starts from into bytes and puts it back. Both directions go
 * through Captured, a plain copy of the globals, and through the one field list in Fields, which a
 * Writer turns into output and a Reader into input. RestoreSnapshot fills such a copy, checks it,
 * and only then assigns the globals, so a refused snapshot changes nothing. The order of the calls
 * in Fields is the byte format: moving, adding or removing one changes how existing snapshots are
 * read.
 */
#include "game/replay_snapshot.h"

#include <cmath>

#include "core/byte_stream.h"
#include "core/random.h"
#include "game/board.h"
#include "game/game_loop.h"
#include "game/game_screen.h"
#include "store/rants.h"
#include "store/settings.h"

namespace tarvel {

namespace {

constexpr uint64_t kLongestRant = 4096;

struct Captured {
  RandomState rng;
  GameSettings settings;
  int32_t rantCount = 0;
  std::array<std::string, kMaxRants + 1> rants;
  int32_t scrollX = 0, boomFrame = 0, boomTick = 0, rantIdx = 1;
  double lastSideMove = 0, lastRotate = 0, gameStartTime = 0, frameStart = 0;
  int32_t elapsedSeconds = 0;
  BoardGrid board{};
  Piece piece;
  bool pieceInPlay = false, pieceFalling = false, inGame = false;
  double fallStep = 0;
  int32_t score = 0, level = 1, levelBonus = 0, explodes = 0;
};

// One list of fields for both directions, so writing and reading cannot drift apart.
template <class Io>
void Fields(Io& io, Captured& c) {
  io(c.rng.next);
  for (uint32_t& word : c.rng.words)
    io(word);
  io(c.settings.Background), io(c.settings.Music), io(c.settings.FallSpeed);
  io(c.settings.Alpha), io(c.settings.Reverse);
  // Must come before the remarks, because the loop below runs on it and, when reading, it has only
  // just been filled from the bytes.
  io(c.rantCount);
  // The count is still unchecked when reading, so the second bound keeps the loop inside the array
  // until Misfit can refuse it. Slot 0 and the slots past the count are not stored and come back
  // empty.
  for (int r = 1; r <= c.rantCount && r <= kMaxRants; ++r)
    io(c.rants[r]);
  io(c.scrollX), io(c.boomFrame), io(c.boomTick), io(c.rantIdx);
  io(c.lastSideMove), io(c.lastRotate), io(c.gameStartTime), io(c.frameStart);
  io(c.elapsedSeconds);
  for (auto& column : c.board) {
    for (int32_t& cell : column)
      io(cell);
  }
  io(c.piece.Column), io(c.piece.TopRow);
  for (int32_t& cell : c.piece.Cells)
    io(cell);
  io(c.pieceInPlay), io(c.pieceFalling), io(c.inGame), io(c.fallStep);
  io(c.score), io(c.level), io(c.levelBonus), io(c.explodes);
}

// The overloads choose the encoding by type, so giving a field another type can change its bytes.
struct Writer {
  ByteWriter out;
  void operator()(int32_t v) { out.I32(v); }
  // The cast keeps all 32 bits: 0xFFFFFFFF goes out as -1, and the Reader's cast turns it back.
  void operator()(uint32_t v) { out.I32(static_cast<int32_t>(v)); }
  void operator()(double v) { out.F64(v); }
  void operator()(bool v) { out.U8(v ? 1 : 0); }
  void operator()(const std::string& v) { out.Text(v); }
};

// Mirrors Writer overload by overload. A failed read does not stop Fields; RestoreSnapshot looks
// at in.ok once the whole list has run.
struct Reader {
  ByteReader in;
  void operator()(int32_t& v) { v = in.I32(); }
  void operator()(uint32_t& v) { v = static_cast<uint32_t>(in.I32()); }
  void operator()(double& v) { v = in.F64(); }
  void operator()(bool& v) {
    uint8_t b = in.U8();
    // Writer puts out only 0 or 1, so any other byte marks the input as bad; a 2 would otherwise
    // pass as false. An earlier failure stays recorded.
    in.ok = in.ok && b <= 1;
    v = b == 1;
  }
  void operator()(std::string& v) { v = in.Text(kLongestRant); }
};

// Both ends count as inside; NaN and the infinities are refused.
bool Finite(double v, double low, double high) {
  return std::isfinite(v) && v >= low && v <= high;
}

bool Within(int32_t v, int32_t low, int32_t high) {
  return v >= low && v <= high;
}

// Every value is held to what the game could have left there, so a damaged
// snapshot cannot send the game outside its arrays.
const char* Misfit(const Captured& c) {
  if (!Within(c.rng.next, 0, 624)) return "a damaged random state";
  if (!Finite(c.settings.FallSpeed, 0, 100)) return "a damaged setting";
  if (!Within(c.rantCount, 0, kMaxRants) || !Within(c.rantIdx, 0, kMaxRants))
    return "damaged remarks";
  if (!Within(c.scrollX, 0, 640) || !Within(c.boomFrame, 0, 3) || !Within(c.boomTick, 0, 21))
    return "a damaged mascot";
  for (double t : {c.lastSideMove, c.lastRotate, c.gameStartTime, c.frameStart}) {
    if (!std::isfinite(t)) return "a damaged timer";
  }
  for (const auto& column : c.board) {
    for (int32_t cell : column) {
      // Cells of the field may be negative, unlike the falling piece's own cells, which are held
      // to 0 to 7 below.
      if (!Within(cell, -7, 7)) return "a damaged field";
    }
  }
  // Column has to be a whole number, so 3.5 is refused, while TopRow may hold a fraction.
  if (!Finite(c.piece.Column, 1, 7) || c.piece.Column != std::floor(c.piece.Column) ||
      !Finite(c.piece.TopRow, 0, 12))
    return "a damaged piece";
  for (int32_t cell : c.piece.Cells) {
    if (!Within(cell, 0, 7)) return "a damaged piece";
  }
  if (!Finite(c.fallStep, 0, 100) || !Within(c.level, 1, 1000000) || c.score < 0 ||
      c.levelBonus < 0 || c.explodes < 0 || c.elapsedSeconds < 0)
    return "damaged counters";
  // Null means that everything fits, which lets the caller test the result and pass on the reason
  // in one step.
  return nullptr;
}

}  // namespace

std::vector<uint8_t> TakeSnapshot() {
  // C++ requires these names in the order Captured declares them. A field left out here still
  // compiles and would be written with its default instead of the live value.
  Captured c{.rng = Rng,
             .settings = Settings,
             .rantCount = RantCount,
             .rants = RantList,
             .scrollX = ScrollX,
             .boomFrame = BoomFrame,
             .boomTick = BoomTick,
             .rantIdx = RantIdx,
             .lastSideMove = LastSideMove,
             .lastRotate = LastRotate,
             .gameStartTime = GameStartTime,
             .frameStart = FrameStart,
             .elapsedSeconds = ElapsedSeconds,
             .board = Board,
             .piece = FallingPiece,
             .pieceInPlay = PieceInPlay,
             .pieceFalling = PieceFalling,
             .inGame = InGame,
             .fallStep = FallStep,
             .score = Score,
             .level = Level,
             .levelBonus = LevelBonus,
             .explodes = Explodes};
  Writer writer;
  Fields(writer, c);
  // The bytes are a member of a local, which a plain return would copy, hence the move.
  return std::move(writer.out.bytes);
}

bool RestoreSnapshot(const std::vector<uint8_t>& snapshot, std::string& why) {
  Captured c;
  Reader reader{ByteReader{snapshot}};
  Fields(reader, c);
  // Leftover bytes are refused too: they show that the snapshot does not agree with the field
  // list, even if every read succeeded.
  if (!reader.in.ok || !reader.in.AtEnd()) {
    why = "a damaged snapshot";
    return false;
  }
  if (const char* misfit = Misfit(c)) {
    why = misfit;
    return false;
  }
  // Every refusal lies above this line and has to stay there, or a refused snapshot would leave
  // the state half replaced.
  Rng = c.rng;
  Settings = c.settings;
  RantCount = c.rantCount;
  RantList = c.rants;
  ScrollX = c.scrollX, BoomFrame = c.boomFrame, BoomTick = c.boomTick, RantIdx = c.rantIdx;
  LastSideMove = c.lastSideMove, LastRotate = c.lastRotate;
  GameStartTime = c.gameStartTime, FrameStart = c.frameStart, ElapsedSeconds = c.elapsedSeconds;
  Board = c.board;
  FallingPiece = c.piece;
  PieceInPlay = c.pieceInPlay, PieceFalling = c.pieceFalling, InGame = c.inGame;
  FallStep = c.fallStep;
  Score = c.score, Level = c.level, LevelBonus = c.levelBonus, Explodes = c.explodes;
  return true;
}

}  // namespace tarvel
