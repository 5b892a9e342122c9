#include "soak/policy.h"

#include <string>

#include "app/menu_rows.h"
#include "common/placement.h"
#include "core/rounding.h"
#include "soak/driver.h"

namespace tarvel {

namespace {

// Somewhere inside row k of a menu whose rows are `height` high (HoveredRow's bands).
int RowY(int k, int height, SoakRandom& rng) {
  return MenuRowY(k) + rng.Between(4, height - 4);
}

constexpr int kExitRow = static_cast<int>(kMainMenuRows.size());
constexpr int kModeBackRow = kModeMenuRowCount;

// The mode menu's BACK and the main menu's EXIT may share a row; nothing may
// rest there with the button down once a menu returns.
int AwayFromBack(SoakRandom& rng) {
  return rng.Between(0, 1) ? rng.Between(0, MenuRowY(1) - 10)
                           : rng.Between(MenuRowY(kModeBackRow) + 50, kScreenHeight - 1);
}

Action Wander(SoakRandom& rng) {
  ActionBuilder b;
  for (int n = rng.Between(1, 5); n > 0; --n)
    b.Mouse(rng.Between(0, kScreenWidth - 1), rng.Between(0, kScreenHeight - 1))
        .Wait(rng.Between(10, 200));
  return b.Mouse(rng.Between(0, kScreenWidth - 1), AwayFromBack(rng)).Stays();
}

Action MainMenu(const Situation& now, SoakRandom& rng) {
  int x = rng.Between(100, 540);
  if (now.ending) {
    return ActionBuilder()
        .Click(x, RowY(kExitRow, kMenuRowHeight, rng), 30)
        .For(Intent::Exit)
        .Changes(5000);
  }
  int roll = rng.Between(1, 100);
  if (roll <= 50)
    return ActionBuilder().Click(x, RowY(1, kMenuRowHeight, rng), rng.Between(20, 60)).Changes();
  if (roll <= 65)
    return ActionBuilder().Click(x, RowY(2, kMenuRowHeight, rng), rng.Between(20, 60)).Changes();
  if (roll <= 77)
    return ActionBuilder().Click(x, RowY(3, kMenuRowHeight, rng), rng.Between(20, 60)).Changes();
  if (roll <= 90) return ActionBuilder().Press(kKeyH, 30).Changes();
  return Wander(rng);
}

Action ModeMenu(const Situation& now, SoakRandom& rng) {
  int x = rng.Between(100, 540);
  int roll = now.ending ? 100 : rng.Between(1, 100);
  if (roll <= 72) {
    int mode = 1 + (roll - 1) * kModeCount / 72;
    return ActionBuilder()
        .Click(x, RowY(mode, kMenuRowHeight, rng), rng.Between(20, 60))
        .Mouse(now.park.x, now.park.y)
        .For(Intent::Mode, mode)
        .Changes();
  }
  if (roll <= 76) return Wander(rng);
  // Released within 60 ms: the main menu looks at the button again only after 100 ms.
  if (roll <= 92 || now.ending) {
    return ActionBuilder()
        .Click(x, RowY(kModeBackRow, kMenuRowHeight, rng), rng.Between(20, 60))
        .Mouse(x, AwayFromBack(rng))
        .Changes();
  }
  return ActionBuilder().Press(kKeyEsc, 30).Changes();
}

// How often a setting's row is clicked: music and the fall speed more often.
int Weight(const SettingRow& row) {
  if (row.kind == SettingKind::Number) return 28;
  return row.effect == SettingEffect::RestartsSound ? 27 : 15;
}

// The rows before BACK change a setting. A fast fall speed is mostly stepped
// on (it wraps from 0.45 to 0.1), so that most games last long enough for the
// timed modes' deadlines.
int OptionRow(SoakRandom& rng) {
  const GameSettings& settings = SoakGame().Settings;
  int total = 0;
  for (int row = 1; row <= kSettingCount; ++row) {
    const SettingRow& setting = kSettingRows[row - 1];
    if (setting.kind == SettingKind::Number && settings.*setting.number > 0.2 && rng.Percent(60))
      return row;
    total += Weight(setting);
  }
  int roll = rng.Between(1, total);
  for (int row = 1; row <= kSettingCount; ++row) {
    if ((roll -= Weight(kSettingRows[row - 1])) <= 0) return row;
  }
  return kSettingCount;
}

Action Options(const Situation& now, SoakRandom& rng) {
  int x = rng.Between(60, 580);
  int roll = now.ending ? 100 : rng.Between(1, 100);
  if (roll <= 75) {
    int row = OptionRow(rng);
    return ActionBuilder()
        .Click(x, RowY(row, kOptionsRowHeight, rng), rng.Between(20, 80))
        .Wait(rng.Between(20, 300))
        .For(Intent::OptionRow, row)
        .Stays();
  }
  if (roll <= 92 || now.ending) {
    return ActionBuilder()
        .Click(x, RowY(kOptionsRowCount, kOptionsRowHeight, rng), rng.Between(20, 60))
        .Changes();
  }
  return ActionBuilder().PressUntilRead(kKeyEsc, 300).Changes();
}

Action Help(const Situation& now, SoakRandom& rng) {
  if (!now.ending && rng.Percent(12)) return ActionBuilder().PressUntilRead(kKeyEsc, 300).Changes();
  return ActionBuilder()
      .Wait(rng.Between(50, 600))
      .Click(rng.Between(40, 600), rng.Between(40, 420), rng.Between(20, 80))
      .Changes();
}

// Whether a piece near the top can be taken from column `from` to `to`: every
// column on the way, the last included, has room beside it.
bool Reachable(int from, int to) {
  int step = to < from ? -1 : 1;
  for (int c = from + step; c != to + step; c += step) {
    if (Room(SoakGame().Board, c) < 4) return false;
  }
  return true;
}

// Room counts, less for the middle columns: pieces spawn in column 4 and
// cannot pass a higher neighbour. Lines of three explode and keep the game
// going; pairs may become lines.
int Worth(int column, const PieceCells& cells) {
  int room = Room(SoakGame().Board, column);
  if (room < 3) return -100;
  int score = room - (column >= 3 && column <= 5 ? 4 : 0);
  const BoardGrid grid = Dropped(SoakGame().Board, column, cells);
  for (int k = 0; k < 3; ++k) {
    int line = LongestLine(grid, column, room - 2 + k);
    score += line >= 3 ? 10 : line == 2 ? 1 : 0;
  }
  return score;
}

// Where to take the falling piece, so that play is random but not hopeless:
// mostly the best placement the piece can reach from its column, sometimes
// any column as it is.
Placement ChooseTarget(SoakRandom& rng) {
  int from = RoundEven(SoakGame().FallingPiece.Column);
  Placement best{from, 0};
  if (rng.Percent(10)) return {rng.Between(1, kFieldColumns), 0};
  int bestWorth = Worth(from, SoakGame().FallingPiece.Cells);
  for (int c = 1; c <= kFieldColumns; ++c) {
    if (c != from && !Reachable(from, c)) continue;
    for (int t = 0; t < 3; ++t) {
      int worth = Worth(c, Turned(SoakGame().FallingPiece.Cells, t));
      if (worth > bestWorth || (worth == bestWorth && rng.Percent(50))) {
        best = {c, t};
        bestWorth = worth;
      }
    }
  }
  return best;
}

// Turns the piece to the chosen order and takes it to the chosen column, each
// key held until the piece shows it; a blocked way gives up after a while.
Action Steer(SoakRandom& rng) {
  if (!SoakGame().PieceFalling) return ActionBuilder().Wait(rng.Between(20, 200)).Stays();
  const Placement target = ChooseTarget(rng);
  const PieceCells order = Turned(SoakGame().FallingPiece.Cells, target.turns);
  ActionBuilder b;
  auto until = [](int64_t& deadline, int64_t now) {
    if (deadline < 0) deadline = now + 1'500'000;
    return !SoakGame().PieceFalling || now >= deadline;
  };
  if (order != SoakGame().FallingPiece.Cells) {
    b.KeyDown(kKeyUp).Then([order, until, deadline = int64_t{-1}](int64_t now) mutable {
      return SoakGame().FallingPiece.Cells == order || until(deadline, now);
    });
    b.KeyUp(kKeyUp);
  }
  int column = RoundEven(SoakGame().FallingPiece.Column);
  if (target.column == column) return b.Stays();
  int side = target.column < column ? kKeyLeft : kKeyRight;
  b.KeyDown(side).Then([target, until, deadline = int64_t{-1}](int64_t now) mutable {
    return RoundEven(SoakGame().FallingPiece.Column) == target.column || until(deadline, now);
  });
  return b.KeyUp(side).Stays();
}

// One move of play. Esc is held for 100 ms: well past a frame, and released
// long before the results look at it (after half a second).
Action Play(const Situation& now, SoakRandom& rng) {
  if (now.escSafe && (now.ending || now.longGame || rng.Percent(0.05))) {
    return ActionBuilder().Press(kKeyEsc, 100).For(Intent::EndGame).Changes();
  }
  if (now.ending) return ActionBuilder().Wait(20).Stays();
  // A piece that has just spawned is mostly taken somewhere first.
  bool fresh = SoakGame().PieceFalling && SoakGame().FallingPiece.TopRow < 3 &&
               RoundEven(SoakGame().FallingPiece.Column) == 4;
  if (fresh && rng.Percent(85)) return Steer(rng);
  int roll = rng.Between(1, 100);
  int side = rng.Between(0, 1) ? kKeyLeft : kKeyRight;
  if (roll <= 25) return Steer(rng);
  if (roll <= 33) return ActionBuilder().Press(side, rng.Between(20, 400)).Stays();
  if (roll <= 48) return ActionBuilder().Press(kKeyUp, rng.Between(20, 600)).Stays();
  if (roll <= 52) return ActionBuilder().Press(kKeyDown, rng.Between(100, 1000)).Stays();
  if (roll <= 54) {
    return ActionBuilder()
        .KeyDown(kKeyDown)
        .Press(side, rng.Between(50, 400))
        .KeyUp(kKeyDown)
        .Stays();
  }
  if (roll <= 55) return ActionBuilder().Press(kKeyP, 150).Changes(1000);
  return ActionBuilder().Wait(rng.Between(50, 1000)).Stays();
}

Action Pause(const Situation& now, SoakRandom& rng) {
  double wait = rng.Percent(80) ? rng.Between(100, 1500) : rng.Between(1500, 8000);
  if (now.ending) wait = 50;
  return ActionBuilder().Wait(wait).Press(kKeyP, 60).Changes();
}

// Mostly short printable ASCII names; some empty, some longer than a text
// row, and a few Latin-1 letters, as a European keyboard types them.
std::string RandomName(SoakRandom& rng) {
  int kind = rng.Between(1, 100);
  int length = kind <= 15 ? 0 : kind <= 85 ? rng.Between(1, 12) : rng.Between(30, 150);
  std::string name;
  for (int i = 0; i < length; ++i)
    name += static_cast<char>(rng.Percent(5) ? rng.Between(0xA1, 0xFF) : rng.Between(32, 126));
  return name;
}

Action NameEntry(SoakRandom& rng) {
  std::string name = RandomName(rng);
  return ActionBuilder()
      .Type(name, rng.Between(0, 40))
      .Wait(rng.Between(0, 300))
      .Press(kKeyEnter, 30)
      .For(Intent::Name, static_cast<int>(name.size()))
      .Changes();
}

// Waits, then presses the key that leaves the screen, briefly: the screens
// after it look at Esc no sooner than 100 ms later.
Action Leave(int key, double waitMs) {
  return ActionBuilder().Wait(waitMs).Press(key, key == kKeySpace ? 50 : 30).Changes();
}

}  // namespace

Action ChooseAction(const Situation& now, SoakRandom& rng) {
  const bool quick = now.ending;
  switch (now.screen) {
    case ScreenId::MainMenu:
      return MainMenu(now, rng);
    case ScreenId::ModeMenu:
      return ModeMenu(now, rng);
    case ScreenId::Options:
      return Options(now, rng);
    case ScreenId::Help1:
    case ScreenId::Help2:
    case ScreenId::Help3:
      return Help(now, rng);
    case ScreenId::Play:
      return Play(now, rng);
    case ScreenId::Pause:
      return Pause(now, rng);
    case ScreenId::Message:
      return Leave(kKeySpace, quick ? 50 : rng.Between(100, 2000));
    case ScreenId::Results:
      return Leave(kKeyEsc, quick ? 600 : rng.Between(600, 2500));
    case ScreenId::NameEntry:
      return NameEntry(rng);
    case ScreenId::HighScores:
      return Leave(kKeyEsc, quick ? 50 : rng.Between(50, 400));
    case ScreenId::Unknown:
    case ScreenId::Splash:
      break;
  }
  return ActionBuilder().Wait(10).Stays();
}

}  // namespace tarvel
