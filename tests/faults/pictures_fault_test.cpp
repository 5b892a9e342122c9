// Missing and broken pictures: the program still goes through every screen,
// reports nothing, and saves the settings and the score the script makes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/png_writer.h"
#include "gfx/assets.h"
#include "gfx/png.h"
#include "play_dir.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

enum class Damage { Truncated, BadCrc, OtherSize };

struct PictureCase {
  std::string file;
  Damage damage;
};

// Every picture start-up reads: the catalogue, then the two font pictures.
std::vector<std::string> PictureFiles() {
  std::vector<std::string> files;
  for (const CatalogueEntry& entry : Catalogue())
    files.push_back(entry.file);
  files.push_back("sprites/velmora_font_normal.png");
  files.push_back("sprites/24bitfnt2.png");
  return files;
}

std::vector<PictureCase> AllCases() {
  std::vector<PictureCase> cases;
  for (const std::string& file : PictureFiles()) {
    for (Damage damage : {Damage::Truncated, Damage::BadCrc, Damage::OtherSize})
      cases.push_back({file, damage});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<PictureCase>& info) {
  std::string name;
  for (char c : info.param.file)
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const char* damage[] = {"Truncated", "BadCrc", "OtherSize"};
  return name + "_" + damage[static_cast<int>(info.param.damage)];
}

uint32_t Be32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = at; i < at + 4; ++i)
    v = v << 8 | static_cast<uint8_t>(bytes[i]);
  return v;
}

// One bit of the first IDAT chunk's checksum flipped: the file is whole and
// every other chunk is intact.
bool SpoilImageDataCrc(std::string& bytes) {
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = Be32(bytes, at);
    if (bytes.compare(at + 4, 4, "IDAT") == 0) {
      bytes[at + 8 + length + 3] ^= 1;
      return true;
    }
    at += 12 + size_t{length};
  }
  return false;
}

// A valid picture with the width and height swapped and one larger each, so
// the wide pictures come out taller than the screen.
void WriteOtherSize(const fs::path& path, const std::string& bytes) {
  const int width = static_cast<int>(Be32(bytes, 20)) + 1;
  const int height = static_cast<int>(Be32(bytes, 16)) + 1;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  ASSERT_TRUE(WritePng(path.string(), width, height, pixels.data(), PngChannels::Rgba));
  const std::string written = Slurp(path);
  Image decoded = DecodePng(reinterpret_cast<const uint8_t*>(written.data()), written.size());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, width);
  EXPECT_EQ(decoded->height, height);
}

void Spoil(const fs::path& path, Damage damage) {
  std::string bytes = Slurp(path);
  ASSERT_GT(bytes.size(), 33u) << path;
  switch (damage) {
    case Damage::Truncated:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::BadCrc:
      ASSERT_TRUE(SpoilImageDataCrc(bytes)) << path;
      break;
    case Damage::OtherSize:
      return WriteOtherSize(path, bytes);
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  // The decoder must refuse it, or the case would only repeat an intact picture.
  EXPECT_FALSE(DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << path;
}

class PictureFaultTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFaultTest, EveryScreenPlaysAndTheDataIsSaved) {
  PlayDir dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  dir.WriteData();
  ASSERT_NO_FATAL_FAILURE(Spoil(dir.root() / GetParam().file, GetParam().damage));
  ExpectEveryScreen(RunToEnd(dir.Script()));
  EXPECT_EQ(dir.DataFiles(), DataSaved());
}

INSTANTIATE_TEST_SUITE_P(EachPicture, PictureFaultTest, ::testing::ValuesIn(AllCases()), CaseName);

TEST(PicturesMissingTest, EveryScreenPlaysWithoutAnyPicture) {
  PlayDir dir("no-pictures");
  dir.WriteData();
  fs::remove_all(dir.root() / "sprites");
  fs::remove_all(dir.root() / "Sprites");
  ExpectEveryScreen(RunToEnd(dir.Script()));
  EXPECT_EQ(dir.DataFiles(), DataSaved());
}

}  // namespace
}  // namespace tarvel
