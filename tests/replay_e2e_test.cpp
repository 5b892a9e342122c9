// Games recorded as they are played and played back from their files: a
// scripted game of each mode (each through a level-up) into the high score
// table, replayed landing for landing to the same results screen, and checked
// by tarvel-check; and files that are not replays, or not true ones, refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/seam_codec.h"
#include "store/high_scores.h"
#include "store/replay_file.h"
#include "support/game_dir.h"
#include "support/run_program.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// The mode's stored script, then Esc to end the game, the results screen
// taken, and a name entered for the table.
std::string RecordingScript(const std::string& name) {
  std::istringstream lines(Slurp(TARVEL_SCRIPTS_DIR "/" + name + ".tvs"));
  std::string text;
  for (std::string line; std::getline(lines, line);) {
    // The stored script's own end line is dropped so that the steps added below still run.
    // Searching back from position 0 can match only at the start of a line, so each line beginning
    // with "end" goes, whatever follows it.
    if (line.rfind("end", 0) != 0) text += line + "\n";
  }
  // The doubled backslash puts the two characters \r into the script's quoted text, where a single
  // one would put a raw carriage return.
  return text +
         "wait 100\npress Esc\nwait 1500\nscreenshot recorded.png\npress Esc\nwait 1500\n"
         "type \"REPLAYER\\r\"\nwait 1000\npress Esc\nwait 1000\nend\n";
}

RunResult Check(const fs::path& file) {
  Launch launch;
  launch.argv = {TARVEL_CHECK, "replay", file.string()};
  return RunToEnd(launch);
}

std::vector<fs::path> Replays(const GameDir& dir) {
  std::vector<fs::path> files;
  // directory_iterator throws on a missing folder, so a game without one gives an empty list
  // instead. The files come in no set order, so comparing two of these lists is only reliable
  // while they hold at most one file.
  if (!fs::is_directory(dir.data() / "replays")) return files;
  for (const auto& entry : fs::directory_iterator(dir.data() / "replays"))
    files.push_back(entry.path());
  return files;
}

struct ModeCase {
  std::string script;
  std::string mode;
};

class ReplayModesTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ReplayModesTest, ARecordedGameReplaysToTheSameLandingsAndResultsAndChecksOut) {
  GameDir dir("replay-" + GetParam().script);
  fs::copy_file(TARVEL_SCRIPTS_DIR "/replay_options.ini", dir.data() / "options.ini",
                fs::copy_options::overwrite_existing);
  RunResult recorded = RunScriptText(dir.root(), RecordingScript(GetParam().script));
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const std::string landings = LandingText(recorded.out);
  ASSERT_NE(landings.find("level=2"), std::string::npos) << "the game never levelled up";

  const std::vector<fs::path> kept = Replays(dir);
  ASSERT_EQ(kept.size(), 1u);
  // LoadHighScores takes no path, so the process steps into the game's directory for the call. It
  // then moves to the temporary directory, not back to where it started, so later relative paths
  // resolve there.
  fs::current_path(dir.root());
  const HighScoreTable table = LoadHighScores();
  fs::current_path(fs::temp_directory_path());
  EXPECT_EQ(table[1].name, "REPLAYER");
  // The name must begin with the rank and the score, as in "1-1130-" for 1130 points. The closing
  // dash keeps a longer score such as 11305 from matching.
  EXPECT_EQ(kept[0].filename().string().rfind("1-" + std::to_string(table[1].score) + "-", 0), 0u)
      << kept[0];

  // The replay runs in the directory of the recorded game, so a second kept file would show up
  // beside the first. The time given to "at" is set far ahead so that the screenshot comes after
  // the game has played out.
  RunResult replayed =
      RunScriptText(dir.root(), "start Replay " + kept[0].string() +
                                    "\ndigest on\nat 100000000\nscreenshot replayed.png\n");
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(LandingText(replayed.out), landings);
  EXPECT_EQ(Slurp(dir.root() / "replayed.png"), Slurp(dir.root() / "recorded.png"));
  EXPECT_EQ(Replays(dir), kept) << "a replay kept another replay";

  ReplayRecord record;
  std::string why;
  ASSERT_TRUE(ReadReplayFile(kept[0].string(), record, why)) << why;
  RunResult checked = Check(kept[0]);
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  // Score and time are expected from the high score table, explodes and landings from the replay's
  // own record, so the checker's line has to agree with both places the game wrote to.
  EXPECT_EQ(checked.out, kept[0].string() + ": " + GetParam().mode + " score " +
                             std::to_string(table[1].score) + " time " +
                             std::to_string(table[1].time) + " explodes " +
                             std::to_string(record.explodes) + " landings " +
                             std::to_string(record.landings) + "\n");
}

// The script's name becomes the test's suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EachMode, ReplayModesTest,
                         ::testing::Values(ModeCase{"arcade_replay", "ARCADE"},
                                           ModeCase{"timetrial_replay", "TIMETRIAL"},
                                           ModeCase{"challenge_replay", "CHALLENGE"}),
                         [](const auto& param) { return param.param.script; });

// One recorded game, kept for the cases that spoil it.
class ReplayFaultsTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, since recording means playing a full game. The cases share the
  // directory and the good bytes, so they must spoil copies and write them under names of their
  // own.
  static void SetUpTestSuite() {
    dir_ = new GameDir("replay-faults");
    fs::copy_file(TARVEL_SCRIPTS_DIR "/replay_options.ini", dir_->data() / "options.ini",
                  fs::copy_options::overwrite_existing);
    RunResult run = RunScriptText(dir_->root(), RecordingScript("game_replay"));
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<fs::path> kept = Replays(*dir_);
    ASSERT_EQ(kept.size(), 1u);
    good_ = Slurp(kept[0]);
  }
  static void TearDownTestSuite() { delete dir_; }

  static fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path path = dir_->root() / name;
    // The unnamed stream closes at the end of this statement, so the bytes are on file before
    // another program is started on the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static ReplayRecord Good() {
    ReplayRecord record;
    std::string why;
    EXPECT_TRUE(DecodeReplay({good_.begin(), good_.end()}, record, why)) << why;
    return record;
  }
  static GameDir* dir_;
  static std::string good_;
};
GameDir* ReplayFaultsTest::dir_ = nullptr;
std::string ReplayFaultsTest::good_;

TEST_F(ReplayFaultsTest, FilesThatAreNoReplayAreRefusedWithTheirReason) {
  // Only the byte at index 4 changes, and the answer expected is an unreadable format, not damage.
  // The flipped copy keeps its length and differs in one bit of its middle byte.
  std::string newer = good_;
  newer[4] = 3;
  std::string flipped = good_;
  flipped[flipped.size() / 2] ^= 0x20;
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {Write("cut.tvr", good_.substr(0, good_.size() - 7)), "damaged"},
      {Write("flipped.tvr", flipped), "damaged"},
      {Write("newer.tvr", newer), "a replay format this game cannot read"},
      {Write("empty.tvr", ""), "not a replay file"},
      {Write("huge.tvr", good_ + std::string(kReplayFileLimit, '\0')), "too large"},
      {dir_->root() / "folder.tvr", "a folder"},
      {dir_->root() / "pipe.tvr", "not a regular file"},
  };
  // Neither is opened for reading, so a pipe with no writer holds nothing up.
  fs::create_directory(dir_->root() / "folder.tvr");
  // The list above only built the paths for the folder and the pipe; both must exist before the
  // loop runs the programs on them.
  ASSERT_EQ(::mkfifo((dir_->root() / "pipe.tvr").c_str(), 0644), 0);
  for (const auto& [path, reason] : cases) {
    RunResult checked = Check(path);
    EXPECT_EQ(checked.status, 1) << path;
    EXPECT_EQ(checked.out, path.string() + ": invalid (" + reason + ")\n") << path;
    Launch watch;
    watch.argv = {TARVEL_PROGRAM, "--replay", path.string()};
    // Without DISPLAY the program has no X display to open a window on, so the refusal has to come
    // before it needs one.
    watch.unsetEnv = {"DISPLAY"};
    RunResult watched = RunToEnd(watch);
    EXPECT_EQ(watched.status, 1) << path;
    EXPECT_EQ(watched.err, "tarvel: " + path.string() + ": invalid replay (" + reason + ")\n");
  }
}

// Whole files, as a changed rule or an edited result would leave them: the
// check plays them and says they do not end where they claim.
TEST_F(ReplayFaultsTest, AReplayThatDoesNotEndWhereItSaysFailsTheCheck) {
  ReplayRecord higher = Good();
  higher.score += 10;
  // Cut at an event's end, so the stream still reads and simply runs out.
  ReplayRecord shorter = Good();
  shorter.stream.resize(shorter.stream.size() * 3 / 4);
  std::string why;
  // Three quarters of the length may fall inside an event, so bytes come off the end one at a time
  // until the codec accepts what is left. Testing for empty first keeps pop_back off an empty
  // stream.
  while (!shorter.stream.empty() && !CheckSeamStream(shorter.stream, why))
    shorter.stream.pop_back();
  ReplayRecord longer = Good();
  longer.stream.push_back(0x05);
  for (const auto& [name, record] :
       {std::pair{"higher.tvr", higher}, {"shorter.tvr", shorter}, {"longer.tvr", longer}}) {
    // Encoding the changed record again gives a well-formed file, so the check gets as far as
    // playing it instead of refusing it as damaged.
    fs::path path = Write(name, EncodeReplay(record));
    RunResult checked = Check(path);
    EXPECT_EQ(checked.status, 1) << name << "\n" << checked.out;
    EXPECT_NE(
        checked.out.find(": does not end where it says: score " + std::to_string(record.score)),
        std::string::npos)
        << name << "\n"
        << checked.out;
  }
  // The untouched bytes go through the same Write and Check, which shows that the failures above
  // come from the edits.
  RunResult good = Check(Write("good.tvr", good_));
  EXPECT_EQ(good.status, 0) << good.out;
}

TEST_F(ReplayFaultsTest, BestWithNoReplayKeptIsRefused) {
  GameDir empty("replay-none", kOnlyData);
  Launch watch;
  watch.argv = {TARVEL_PROGRAM, "--replay", "best"};
  // "best" names no file, so the program has to look for data/replays/ from the directory it is
  // started in.
  watch.dir = empty.root();
  watch.unsetEnv = {"DISPLAY"};
  RunResult watched = RunToEnd(watch);
  EXPECT_EQ(watched.status, 1);
  EXPECT_EQ(watched.err,
            "tarvel: no game has been kept yet: data/replays/ holds no replay of rank 1\n");
}

}  // namespace
}  // namespace tarvel
