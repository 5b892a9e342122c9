// A data/ that takes no writes, read-only or full: the program goes through
// every screen and reports nothing, and the stored settings and high scores
// stay byte for byte as they were, with no data/*.new left beside them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "full_disk.h"
#include "play_dir.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

TEST(ReadOnlyDataTest, NothingIsSavedAndNothingIsLost) {
  PlayDir dir("read-only");
  dir.WriteData();
  Launch launch = dir.Script();
  if (::geteuid() == 0) {
    // Root writes through any permission: the run takes an unprivileged user,
    // who can read everything but write nothing in data/, owned by root.
    launch = dir.OwnScript();
    launch.asNobody = true;
  } else {
    fs::permissions(dir.data(), fs::perms(0555));
  }
  ExpectEveryScreen(RunToEnd(launch));
  EXPECT_EQ(dir.DataFiles(), DataBefore());
}

// The limit stops every write at that many bytes, as a full disk would: none,
// or a part of the settings line.
class FileSizeLimitTest : public ::testing::TestWithParam<rlim_t> {};

TEST_P(FileSizeLimitTest, NothingIsSavedAndNothingIsLost) {
  PlayDir dir("fsize-" + std::to_string(GetParam()));
  dir.WriteData();
  Launch launch = dir.Script();
  launch.fileSizeLimit = GetParam();
  ExpectEveryScreen(RunToEnd(launch));
  EXPECT_EQ(dir.DataFiles(), DataBefore());
}

INSTANTIATE_TEST_SUITE_P(Bytes, FileSizeLimitTest, ::testing::Values(rlim_t{0}, rlim_t{8}),
                         [](const auto& tested) { return "Limit" + std::to_string(tested.param); });

TEST(FullDataTest, ATmpfsWithNoRoomLeft) {
  PlayDir dir("full-tmpfs");
  TmpfsData tmpfs(dir.data());
  if (!tmpfs.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here: " << tmpfs.why();
  dir.WriteData();
  ASSERT_TRUE(Fill(dir.data() / "filler"));
  // A settings line no longer fits, not even in a new file.
  EXPECT_FALSE(std::ofstream(dir.data() / "probe") << "-1,-1,0.15,-1,0\n" << std::flush);
  fs::remove(dir.data() / "probe");
  RunResult run = RunToEnd(dir.Script());
  fs::remove(dir.data() / "filler");
  ExpectEveryScreen(run);
  EXPECT_EQ(dir.DataFiles(), DataBefore());
}

}  // namespace
}  // namespace tarvel
