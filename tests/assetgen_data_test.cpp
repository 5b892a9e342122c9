// The default data files tarvel-assetgen writes into the game directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assetgen/data_files.h"
#include "store/rants.h"
#include "store/settings.h"
#include "support/game_dir.h"

namespace tarvel {
namespace {

std::string Bytes(const std::string& name) {
  std::ifstream in(GameFile(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GeneratedData, OptionsHoldTheDefaultSettingsByteForByte) {
  // Background, Music, FallSpeed, Alpha, Reverse; one line ended by a line feed.
  EXPECT_EQ(Bytes("data/options.ini"), "-1,-1,0.15,-1,0\n");
}

TEST(GeneratedData, TheGameLoadsTheDefaultSettings) {
  std::filesystem::current_path(GeneratedGameDir());
  EXPECT_EQ(LoadSettings(), GameSettings{});
}

TEST(GeneratedData, TheGameReadsTheIntendedRemarks) {
  std::filesystem::current_path(GeneratedGameDir());
  const Remarks remarks = LoadRants();
  std::vector<std::string> loaded(remarks.RantList.begin() + 1,
                                  remarks.RantList.begin() + 1 + remarks.RantCount);
  EXPECT_EQ(loaded, MascotRemarks());
}

TEST(GeneratedData, RemarksFitTheListAndTheSpaceBesideTheField) {
  const std::vector<std::string>& remarks = MascotRemarks();
  EXPECT_GE(remarks.size(), 40u);
  EXPECT_LE(remarks.size(), static_cast<size_t>(kMaxRants));  // the game keeps no more
  // By characters for now; the small font's real widths will refine this.
  for (const std::string& remark : remarks) {
    EXPECT_FALSE(remark.empty());
    EXPECT_LE(remark.size(), kMaxRemarkLength) << remark;
  }
  EXPECT_EQ(std::set<std::string>(remarks.begin(), remarks.end()).size(), remarks.size())
      << "a remark is repeated";
}

TEST(GeneratedData, NoHighScoreFileIsShipped) {
  EXPECT_FALSE(std::filesystem::exists(GameFile("data/highscore.dat")));
}

}  // namespace
}  // namespace tarvel
