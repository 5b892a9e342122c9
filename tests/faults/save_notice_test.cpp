// A save that fails says so at the foot of the screen that saved, and leaves
// what was on disk; a data/ deleted while the game runs is made again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "play_dir.h"
#include "support/png_read.h"
#include "support/script_run.h"
#include "support/text_on_shot.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

enum class Data { Deleted, ReadOnly };

// The notice is null in the Deleted cases, where no failure is expected; only the ReadOnly branch
// may build a string from it.
struct NoticeCase {
  const char* name;
  const char* script;
  const char* file;    // the file the screen saves, in data/
  const char* notice;  // the line shown when the save fails
  Data data;
};

// The shot at 1500 comes after the name is entered and before Esc at 1600, while the table is
// still up.
constexpr const char* kTable =
    "start RunHighScoreScreen 300 42\nat 300\ntype \"Zoe\\r\"\nat 1500\nscreenshot shots/shot.png\n"
    "at 1600\npress Esc\nat 2500\nstate\nend\n";
// Esc at 300 starts the save, so a notice that stays 1.5 s lasts until 1800 and the shot at 1000
// falls inside it.
constexpr const char* kOptions =
    "start RunOptionsScreen\nat 300\npress Esc\nat 1000\nscreenshot shots/shot.png\nat "
    "2500\nstate\n"
    "end\n";

const NoticeCase kCases[] = {
    {"TableIntoADeletedFolder", kTable, "highscore.dat", nullptr, Data::Deleted},
    {"TableIntoAReadOnlyFolder", kTable, "highscore.dat",
     "Could not save the high scores: ", Data::ReadOnly},
    {"OptionsIntoADeletedFolder", kOptions, "options.ini", nullptr, Data::Deleted},
    {"OptionsIntoAReadOnlyFolder", kOptions, "options.ini",
     "Could not save the settings: ", Data::ReadOnly},
};

// The process id keeps test processes running side by side apart, and the case name keeps the
// cases apart.
fs::path ScriptFile(const NoticeCase& c) {
  fs::path path = fs::temp_directory_path() /
                  ("tarvel-notice-" + std::to_string(::getpid()) + "-" + c.name + ".tvs");
  std::ofstream(path) << c.script;
  return path;
}

class SaveNoticeTest : public ::testing::TestWithParam<NoticeCase> {
 protected:
  void SetUp() override {
    fs::create_directory(dir_.root() / "shots");
    // The run may be under another user, who must be able to write the shot here.
    fs::permissions(dir_.root() / "shots", fs::perms(0777));
  }
  void TearDown() override {
    // Gives back the write permission the test took away, without which an ordinary user could not
    // remove the files inside. The folder may be absent if the run did not make it again.
    if (fs::exists(dir_.data())) fs::permissions(dir_.data(), fs::perms(0755));
    fs::remove(script_);
  }
  // Must stay declared before dir_: members are initialised in this order, and PlayDir copies the
  // script file while it is being constructed.
  fs::path script_ = ScriptFile(GetParam());
  PlayDir dir_{GetParam().name, {Share::Link, Share::Link, DataStart::Empty}, script_.string()};
};

TEST_P(SaveNoticeTest, AFailedSaveIsShownAndTheFileStays) {
  const NoticeCase& c = GetParam();
  // Root writes into a read-only folder all the same: the player there is nobody.
  const bool asPlayer = c.data == Data::ReadOnly && ::geteuid() == 0;
  Launch launch = asPlayer ? dir_.OwnScript() : dir_.Script();
  launch.asNobody = asPlayer;
  std::string before;
  if (c.data == Data::Deleted) {
    fs::remove_all(dir_.data());
  } else {
    dir_.WriteData();
    before = Slurp(dir_.data() / c.file);
    // Comes last, because WriteData could not create its files in a folder already closed to
    // writing.
    fs::permissions(dir_.data(), fs::perms(0555));
  }
  const RunResult r = RunToEnd(launch);
  ASSERT_EQ(r.status, 0) << r.err;
  Picture shot;
  ASSERT_TRUE(ReadPicture((dir_.root() / "shots/shot.png").string(), shot));
  const auto states = OutputLines(r.out, "state ");
  ASSERT_EQ(states.size(), 1u) << r.out;
  const int endedAt = std::stoi(states[0].at("t"));
  if (c.data == Data::Deleted) {
    EXPECT_TRUE(fs::is_regular_file(dir_.data() / c.file));
    EXPECT_FALSE(ShowsText(shot, 10, 462, "Could not save"));
    // Compares pointers, not text; it works because the cases hold kOptions itself.
    if (c.script == kOptions) {
      EXPECT_LT(endedAt, 1000) << "no failure, no wait";
    }
  } else {
    EXPECT_EQ(Slurp(dir_.data() / c.file), before);
    EXPECT_TRUE(ShowsText(shot, 10, 462, std::string(c.notice) + "Permission denied"));
    if (c.script == kOptions) {
      // Esc at 300 plus 1500 ms of notice gives 1800 as the earliest end.
      EXPECT_GE(endedAt, 1800) << "the line stays 1.5 s";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveNoticeTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tarvel
