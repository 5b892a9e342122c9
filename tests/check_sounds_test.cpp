// tarvel-check's report on the sounds and data files of a game directory.
#include "check/check_sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_dir.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

TEST(CheckSounds, ReportsEveryGeneratedSoundWithItsLength) {
  std::vector<std::string> lines;
  EXPECT_TRUE(CheckSounds(GeneratedGameDir(), lines));
  ASSERT_EQ(lines.size(), 4u);
  // The effects are the two shortest; each line opens with the file and its seconds.
  EXPECT_EQ(lines[0].rfind("sfx/1.mp3: ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[2].rfind("sfx/synth bleep 2.mp3: 0.", 0), 0u) << lines[2];
  for (const std::string& line : lines)
    EXPECT_NE(line.find(" s, peak -"), std::string::npos) << line;
}

TEST(CheckSounds, ReportsMissingAndUndecodableFiles) {
  const GameDir scratch("check-sounds", {Share::Leave, Share::Leave, DataStart::Absent});
  const fs::path& dir = scratch.root();
  fs::create_directories(dir / "sfx");
  fs::copy_file(GameFile("sfx/1.mp3"), dir / "sfx/1.mp3");
  std::ofstream(dir / "sfx/2.mp3") << "not a sound";
  std::vector<std::string> lines;
  EXPECT_FALSE(CheckSounds(dir, lines));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].find("missing"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "sfx/2.mp3: undecodable");
  EXPECT_EQ(lines[3], "sfx/explode.mp3: missing");
  lines.clear();
  EXPECT_FALSE(CheckDataFiles(dir, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"data/options.ini: missing", "data/rants.txt: missing",
                                             "data/highscore.dat: missing, every rank empty"}));
}

TEST(CheckSounds, CountsTheItemsOfTheDataFiles) {
  const GameDir scratch("check-data", kOnlyData);
  const fs::path& dir = scratch.root();
  std::ofstream(dir / "data/options.ini", std::ios::binary) << "-1,-1,0.15,-1,0\n";
  // A quoted remark keeps its comma; CR LF ends a line as well as LF.
  std::ofstream(dir / "data/rants.txt", std::ios::binary) << "\"One, two\"\r\nthree\nfour five\n";
  std::vector<std::string> lines;
  EXPECT_TRUE(CheckDataFiles(dir, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"data/options.ini: 16 bytes, 5 values",
                                             "data/rants.txt: 3 remarks, longest 9 characters",
                                             "data/highscore.dat: missing, every rank empty"}));
}

}  // namespace
}  // namespace tarvel
