#include "store/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/scratch_dir.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  static void WriteFile(const std::string& bytes) {
    std::ofstream(fs::path("data/options.ini"), std::ios::binary) << bytes;
  }
  static std::string ReadFile() {
    std::ifstream in("data/options.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  ScratchDir scratch_{"settings"};
};

TEST_F(SettingsTest, TheDefaultsSaveAsSixteenBytesAndLoadBack) {
  SaveSettings(GameSettings{});
  EXPECT_EQ(ReadFile(), "-1,-1,0.15,-1,0\n");
  EXPECT_EQ(LoadSettings(), GameSettings{});
}

TEST_F(SettingsTest, LayoutsThatLoadTheSameValues) {
  for (const char* bytes :
       {"-1,0,0.25,5,-1\n", "-1\n0\n0.25\n5\n-1\n", "-1\r\n0\r\n0.25\r\n5\r\n-1\r\n",
        " -1 , 0 ,\t0.25 , 5 , -1", "-1,0,.25,5.0,-1,99"}) {
    WriteFile(bytes);
    // Any value is kept as stored: an Alpha of 5 too.
    EXPECT_EQ(LoadSettings(), (GameSettings{-1, 0, 0.25, 5, -1})) << bytes;
  }
}

TEST_F(SettingsTest, MissingFileShortFileAndEmptyItemsGiveZero) {
  EXPECT_EQ(LoadSettings(), (GameSettings{0, 0, 0, 0, 0}));  // no file at all
  WriteFile("-1,,0.2");
  EXPECT_EQ(LoadSettings(), (GameSettings{-1, 0, 0.2, 0, 0}));
}

TEST_F(SettingsTest, SavedValuesKeepTheirTextForms) {
  GameSettings settings{5, 0, 0.15 + 0.1 + 0.1, -1, 2};  // 0.35000000000000003
  SaveSettings(settings);
  EXPECT_EQ(ReadFile(), "5,0,0.35,-1,2\n");
  EXPECT_EQ(LoadSettings().FallSpeed, 0.35);
  settings.FallSpeed = 0.00001;
  SaveSettings(settings);
  EXPECT_EQ(ReadFile(), "5,0,1e-05,-1,2\n");
}

// A data/ deleted while the game runs is made again; a file where it should
// be fails the save with the reason, and the record keeps its values.
TEST_F(SettingsTest, ADeletedDataFolderIsMadeAgainAndAFileInItsPlaceFailsTheSave) {
  fs::remove_all("data");
  GameSettings settings;
  settings.Music = 0;
  EXPECT_TRUE(SaveSettings(settings).saved);
  EXPECT_EQ(ReadFile(), "-1,0,0.15,-1,0\n");
  fs::remove_all("data");
  std::ofstream("data") << "not a folder";
  const SaveResult failed = SaveSettings(settings);
  EXPECT_FALSE(failed.saved);
  EXPECT_EQ(failed.reason, "Not a directory");
  EXPECT_TRUE(fs::is_regular_file("data"));
}

}  // namespace
}  // namespace tarvel
