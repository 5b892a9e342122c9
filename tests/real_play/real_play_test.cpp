// The installed game in a real X server, played through the launcher with
// real input events from a clean home: splash, main menu, ARCADE, pieces
// moved, rotated and dropped until something explodes, Esc to the results,
// a name typed into the high score table, back out by a slow BACK click,
// into the options and out by Esc, and "EXIT". Every step is checked on a
// screenshot (kept in TARVEL_SHOTS_DIR), the scores file after. Then the
// game's kept replay: checked headless, left early by Esc, and watched
// through to its results in the window, with nothing written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "common/placement.h"
#include "common/png_writer.h"
#include "real_play/field_player.h"
#include "real_play/field_view.h"
#include "real_play/x_session.h"
#include "store/high_scores.h"
#include "store/replay_file.h"
#include "support/game_dir.h"
#include "support/run_program.h"
#include "support/script_run.h"
#include "support/text_on_shot.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;
using Check = std::function<bool(const Picture&)>;

constexpr int kRowY = 232;  // the middle of menu row 1; row k is 40 (k - 1) lower
constexpr int kMenuX = 320;

bool SameAsPicture(const Picture& shot, const Picture& picture, int x0, int y0) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.At(x, y);
      if ((p & 0xFFFFFF) != 0xFF00FF && shot.At(x0 + x, y0 + y) != p) return false;
    }
  }
  return true;
}

bool SameRows(const Picture& shot, const Picture& picture, int y0, int y1) {
  const auto row = [](const Picture& p, int y) { return p.pixels.begin() + y * p.width; };
  return shot.width == picture.width && std::equal(row(shot, y0), row(shot, y1), row(picture, y0));
}

bool SplashShowing(const Picture& shot) {
  for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}})
    if (shot.At(x, y) != 0xFFC80000) return false;
  return shot.At(320, 150) != 0xFFC80000;
}

int ScoreShown(const Picture& shot, int x, int y) {
  int shown = -1;
  for (int k = 0; k <= 5000; ++k)
    if (ShowsText(shot, x, y, "Score : " + std::to_string(k))) shown = k;
  return shown;
}

class RealPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.ok()) << "no X server: run under xvfb_run.sh";
    work_ = fs::temp_directory_path() / ("tarvel-real-play-" + std::to_string(getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_ / "home");
    fs::remove_all(TARVEL_SHOTS_DIR);
    fs::create_directories(TARVEL_SHOTS_DIR);
    Launch install;
    install.argv = {TARVEL_CMAKE, "--install", TARVEL_BUILD_DIR, "--prefix",
                    (work_ / "prefix").string()};
    const RunResult installed = RunToEnd(install);
    ASSERT_EQ(installed.status, 0) << installed.err;
    ASSERT_TRUE(ReadPicture(GameFile("sprites/cells_2.png"), cells_));
    ASSERT_TRUE(ReadPicture(GameFile("sprites/title.png"), title_));
    ASSERT_TRUE(ReadPicture(GameFile("sprites/options.png"), options_));
  }
  void TearDown() override {
    if (game_ > 0) KillAndReap(game_);
    std::cerr << "the game's stderr: " << Slurp(work_ / "game.err") << "\n";
    fs::remove_all(work_);
  }

  // The installed launcher in the background, its standard error kept in game.err.
  void StartGame(const std::vector<std::string>& options = {}) {
    Launch launch;
    launch.argv = {(work_ / "prefix/bin/tarvel").string()};
    launch.argv.insert(launch.argv.end(), options.begin(), options.end());
    launch.setEnv = {"HOME=" + (work_ / "home").string()};
    launch.unsetEnv = {"XDG_DATA_HOME"};
    const int err =
        ::open((work_ / "game.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(err, 0);
    game_ = Spawn(launch, 1, err);
    ::close(err);
    ASSERT_GT(game_, 0);
  }

  static void Save(const Picture& shot, const std::string& name) {
    const std::string file = std::string(TARVEL_SHOTS_DIR) + "/" + name + ".png";
    WritePng(file, shot.width, shot.height, shot.pixels.data(), PngChannels::Rgb);
  }

  // Looks until the check passes; the last look is kept when it never does.
  Picture WaitFor(const std::string& name, const Check& check, int timeoutMs = 15000) {
    Picture shot;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      if (x_.Grab(shot) && check(shot)) {
        Save(shot, name);
        return shot;
      }
      SleepFor(20);
    }
    Save(shot, "timeout-" + name);
    ADD_FAILURE() << "not seen: " << name;
    return shot;
  }

  Picture Look() {
    Picture shot;
    x_.Grab(shot);
    return shot;
  }

  // The title over the four rows as the first visit showed them, none
  // hovered: the mode menu has the same title over other rows.
  bool MainMenuShowing(const Picture& shot) const {
    return SameAsPicture(shot, title_, 30, 20) && SameRows(shot, mainMenu_, 200, 380);
  }
  void MainMenuStays(const std::string& name);

  void FirstPieceMoves();
  int PlayUntilScored();
  void EndsAtAnyTimeByEsc();
  void WatchedThroughItsResults(int score, int seconds);

  XSession x_;
  fs::path work_;
  pid_t game_ = -1;
  Picture cells_, title_, options_, mainMenu_;
};

// The input that left the screen before was still down when the main menu
// began: once it is let go the program still runs and still shows the menu.
void RealPlay::MainMenuStays(const std::string& name) {
  x_.MoveTo(600, 440);
  WaitFor(name, [&](const Picture& s) { return MainMenuShowing(s); });
  SleepFor(1000);
  if (const std::optional<int> status = ExitWithin(game_, 0)) {
    game_ = -1;
    FAIL() << "the game ended with status " << *status;
  }
  EXPECT_TRUE(MainMenuShowing(Look())) << name;
}

// The first piece is moved left, rotated and dropped, each seen on the screen.
void RealPlay::FirstPieceMoves() {
  std::optional<FallingView> before;
  WaitFor("05-first-piece", [&](const Picture& shot) {
    before = TileReader(cells_).Read(shot).piece;
    return before.has_value();
  });
  ASSERT_TRUE(before);
  ASSERT_GT(before->column, 1);
  x_.Tap("Left");
  WaitFor("06-moved-left", [&](const Picture& shot) {
    auto now = TileReader(cells_).Read(shot).piece;
    return now && now->column == before->column - 1;
  });
  x_.Tap("Up");
  const auto turned = Turned(before->cells, 1);
  WaitFor("07-rotated", [&](const Picture& shot) {
    auto now = TileReader(cells_).Read(shot).piece;
    return now && now->cells == turned;
  });
  x_.Key("Down", true);
  SleepFor(300);
  x_.Key("Down", false);
  const int column = before->column - 1;
  WaitFor("08-dropped", [&](const Picture& shot) {
    const BoardGrid cells = TileReader(cells_).Read(shot).cells;
    return cells[column][12] == turned[0] && cells[column][13] == turned[1] &&
           cells[column][14] == turned[2];
  });
}

// Drops pieces where they make a streak soonest; returns the score once one shows.
int RealPlay::PlayUntilScored() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(150);
  FieldPlayer player(x_, cells_);
  while (std::chrono::steady_clock::now() < end) {
    const Picture shot = Look();
    if (!ShowsText(shot, 300, 150, "Score : 0") && ShowsText(shot, 300, 150, "Score : ")) {
      Save(shot, "09-scored");
      std::cerr << "scored after " << player.pieces() << " steered pieces\n";
      return ScoreShown(shot, 300, 150);
    }
    if (!player.SteerNewPiece(shot)) SleepFor(20);
  }
  ADD_FAILURE() << "nothing exploded in 150 s of play";
  return -1;
}

// A replay being watched ends by Esc, with status 0.
void RealPlay::EndsAtAnyTimeByEsc() {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--replay", "best"}));
  ASSERT_TRUE(x_.FindWindow("Tarvel!", 30000)) << "no window";
  WaitFor("17-replay-begins", [](const Picture& s) { return ShowsText(s, 300, 150, "Score : 0"); });
  SleepFor(1500);
  x_.Tap("Escape", 150);
  const std::optional<int> status = ExitWithin(game_, 10000);
  ASSERT_TRUE(status) << "Esc did not end the replay";
  game_ = -1;
  EXPECT_EQ(*status, 0);
}

// The whole game again at its own pace, up to the results it ended with;
// then the program ends by itself.
void RealPlay::WatchedThroughItsResults(int score, int seconds) {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--replay", "best"}));
  ASSERT_TRUE(x_.FindWindow("Tarvel!", 30000)) << "no window";
  WaitFor(
      "18-replay-plays",
      [](const Picture& s) {
        return !ShowsText(s, 300, 150, "Score : 0") && ShowsText(s, 300, 150, "Score : ");
      },
      (seconds + 30) * 1000);
  const Picture results = WaitFor(
      "19-replay-results",
      [](const Picture& s) { return ShowsText(s, 100, 310, "Press Escape to continue"); },
      (seconds + 30) * 1000);
  EXPECT_EQ(ScoreShown(results, 100, 280), score);
  EXPECT_TRUE(ShowsText(results, 100, 290, "Time : " + std::to_string(seconds) + " seconds"));
  const std::optional<int> status = ExitWithin(game_, 20000);
  ASSERT_TRUE(status) << "the replay did not end after its results";
  game_ = -1;
  EXPECT_EQ(*status, 0);
}

// Every file of the player's data folder, with its bytes.
std::map<std::string, std::string> PlayerFiles(const fs::path& data) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.is_regular_file()) files[entry.path().string()] = Slurp(entry.path());
  }
  return files;
}

TEST_F(RealPlay, InstalledGameFromCleanHome) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_TRUE(x_.FindWindow("Tarvel!", 30000)) << "no window";
  x_.MoveTo(600, 440);
  WaitFor("01-splash", SplashShowing, 30000);
  mainMenu_ =
      WaitFor("02-main-menu", [&](const Picture& s) { return SameAsPicture(s, title_, 30, 20); });

  x_.Click(kMenuX, kRowY);
  x_.MoveTo(100, kRowY);
  WaitFor("03-mode-menu", [](const Picture& s) {
    return ShowsText(s, 140, kRowY, "The Regular Game. Excellent For Long Games!");
  });
  x_.Click(100, kRowY);
  x_.MoveTo(620, 20);
  WaitFor("04-play", [](const Picture& s) { return ShowsText(s, 300, 150, "Score : 0"); });
  FirstPieceMoves();
  ASSERT_FALSE(HasFailure());
  const int score = PlayUntilScored();
  ASSERT_GT(score, 0);

  x_.Tap("Escape", 150);
  const Picture results = WaitFor("10-results", [](const Picture& s) {
    return ShowsText(s, 100, 310, "Press Escape to continue");
  });
  EXPECT_EQ(ScoreShown(results, 100, 280), score);
  SleepFor(700);
  x_.Tap("Escape", 150);
  SleepFor(700);
  x_.Type("tester");
  x_.Tap("Return");
  WaitFor("11-high-scores", [&](const Picture& s) {
    return ShowsText(s, 125, 110, "1. TESTER") && ShowsText(s, 350, 110, std::to_string(score));
  });
  x_.Tap("Escape", 150);
  x_.MoveTo(100, kRowY);
  WaitFor("12-mode-menu-again", [](const Picture& s) {
    return ShowsText(s, 140, kRowY, "The Regular Game. Excellent For Long Games!");
  });
  // A slow click: "EXIT" stands in BACK's row, and the button is still down
  // when the main menu begins.
  x_.Click(kMenuX, kRowY + 120, 300);  // BACK
  ASSERT_NO_FATAL_FAILURE(MainMenuStays("13-main-menu-again"));
  x_.Click(kMenuX, kRowY + 40);  // OPTIONS
  x_.MoveTo(600, 440);
  WaitFor("14-options", [&](const Picture& s) { return SameAsPicture(s, options_, 50, 20); });
  // Esc on the main menu ends the program: held past the return, it must not.
  x_.Tap("Escape", 300);
  ASSERT_NO_FATAL_FAILURE(MainMenuStays("15-main-menu-after-options"));
  x_.Click(kMenuX, kRowY + 120);  // EXIT

  const std::optional<int> status = ExitWithin(game_, 10000);
  ASSERT_TRUE(status) << "the game did not end";
  game_ = -1;
  EXPECT_EQ(*status, 0);

  fs::current_path(work_ / "home/.local/share/tarvel");
  const HighScoreTable table = LoadHighScores();
  EXPECT_EQ(table[1].name, "tester");
  EXPECT_EQ(table[1].score, score);
  EXPECT_EQ(table[2].score, 0);

  // The game's replay was kept at rank 1, and plays out headless to the
  // score the results screen showed, checked by the tarvel-check installed
  // beside the launcher, outside the player's directory.
  const fs::path data = work_ / "home/.local/share/tarvel/data";
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(data / "replays"))
    kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].filename().string().rfind("1-" + std::to_string(score) + "-", 0), 0u)
      << kept[0];
  std::cerr << "the replay of " << table[1].time << " s of play: " << fs::file_size(kept[0])
            << " bytes\n";
  Launch check;
  check.argv = {(work_ / "prefix/bin/tarvel-check").string(), "replay", kept[0].string()};
  check.dir = work_;
  const RunResult checked = RunToEnd(check);
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  EXPECT_EQ(checked.out.rfind(kept[0].string() + ": ARCADE score " + std::to_string(score) +
                                  " time " + std::to_string(table[1].time) + " explodes ",
                              0),
            0u)
      << checked.out;

  const std::map<std::string, std::string> before = PlayerFiles(data);
  ASSERT_NO_FATAL_FAILURE(EndsAtAnyTimeByEsc());
  ASSERT_NO_FATAL_FAILURE(WatchedThroughItsResults(score, table[1].time));
  EXPECT_EQ(PlayerFiles(data), before) << "watching wrote to the player's files";
}

}  // namespace
}  // namespace tarvel
