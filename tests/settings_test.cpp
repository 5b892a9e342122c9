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
  void SetUp() override { Settings = GameSettings{}; }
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
  SaveSettings();
  EXPECT_EQ(ReadFile(), "-1,-1,0.15,-1,0\n");
  Settings = GameSettings{0, 0, 0, 0, 0};
  LoadSettings();
  EXPECT_EQ(Settings.Background, -1);
  EXPECT_EQ(Settings.Music, -1);
  EXPECT_EQ(Settings.FallSpeed, 0.15);
  EXPECT_EQ(Settings.Alpha, -1);
  EXPECT_EQ(Settings.Reverse, 0);
}

TEST_F(SettingsTest, LayoutsThatLoadTheSameValues) {
  for (const char* bytes :
       {"-1,0,0.25,5,-1\n", "-1\n0\n0.25\n5\n-1\n", "-1\r\n0\r\n0.25\r\n5\r\n-1\r\n",
        " -1 , 0 ,\t0.25 , 5 , -1", "-1,0,.25,5.0,-1,99"}) {
    WriteFile(bytes);
    Settings = GameSettings{};
    LoadSettings();
    EXPECT_EQ(Settings.Background, -1) << bytes;
    EXPECT_EQ(Settings.Music, 0) << bytes;
    EXPECT_EQ(Settings.FallSpeed, 0.25) << bytes;
    EXPECT_EQ(Settings.Alpha, 5) << bytes;  // any value is kept as stored
    EXPECT_EQ(Settings.Reverse, -1) << bytes;
  }
}

TEST_F(SettingsTest, MissingFileShortFileAndEmptyItemsGiveZero) {
  LoadSettings();  // no file at all
  EXPECT_EQ(Settings.Music, 0);
  EXPECT_EQ(Settings.FallSpeed, 0.0);
  WriteFile("-1,,0.2");
  LoadSettings();
  EXPECT_EQ(Settings.Background, -1);
  EXPECT_EQ(Settings.Music, 0);
  EXPECT_EQ(Settings.FallSpeed, 0.2);
  EXPECT_EQ(Settings.Alpha, 0);
  EXPECT_EQ(Settings.Reverse, 0);
}

TEST_F(SettingsTest, SavedValuesKeepTheirTextForms) {
  Settings = GameSettings{5, 0, 0.15 + 0.1 + 0.1, -1, 2};  // 0.35000000000000003
  SaveSettings();
  EXPECT_EQ(ReadFile(), "5,0,0.35,-1,2\n");
  LoadSettings();
  EXPECT_EQ(Settings.FallSpeed, 0.35);
  Settings.FallSpeed = 0.00001;
  SaveSettings();
  EXPECT_EQ(ReadFile(), "5,0,1e-05,-1,2\n");
}

// A data/ deleted while the game runs is made again; a file where it should
// be fails the save with the reason, and the record keeps its values.
TEST_F(SettingsTest, ADeletedDataFolderIsMadeAgainAndAFileInItsPlaceFailsTheSave) {
  fs::remove_all("data");
  Settings.Music = 0;
  EXPECT_TRUE(SaveSettings().saved);
  EXPECT_EQ(ReadFile(), "-1,0,0.15,-1,0\n");
  fs::remove_all("data");
  std::ofstream("data") << "not a folder";
  const SaveResult failed = SaveSettings();
  EXPECT_FALSE(failed.saved);
  EXPECT_EQ(failed.reason, "Not a directory");
  EXPECT_TRUE(fs::is_regular_file("data"));
  EXPECT_EQ(Settings.Music, 0);
}

}  // namespace
}  // namespace tarvel
