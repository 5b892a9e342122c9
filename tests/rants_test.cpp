/*
 * Feeds LoadRants small files and compares the remarks it gives back. Load overwrites
 * data/rants.txt under the current directory, then reads it through LoadRants. The missing-file
 * test skips Load, so it writes no file.
 */
#include "store/rants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

class RantsTest : public ::testing::Test {
 protected:
  static std::vector<std::string> Load(const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // LoadRants reads them; binary mode keeps "\r\n" as given.
    std::ofstream(fs::path("data/rants.txt"), std::ios::binary) << bytes;
    const Remarks remarks = LoadRants();
    // Remarks sit at 1 to RantCount, so entry 0 is skipped.
    return {remarks.RantList.begin() + 1, remarks.RantList.begin() + 1 + remarks.RantCount};
  }
  ScratchDir scratch_{"rants"};
};

TEST_F(RantsTest, ItemsFollowTheTextFileRules) {
  // An unquoted comma splits; a blank line is an empty remark, but the last line end adds none.
  struct Case {
    const char* bytes;
    std::vector<std::string> items;
  } cases[] = {
      {"one\ntwo\nthree\n", {"one", "two", "three"}},
      {"a, b\n", {"a", "b"}},
      {"\"Hold on, here it comes\"\n", {"Hold on, here it comes"}},
      {"trailing  \n", {"trailing  "}},
      {"x\n\ny\n", {"x", "", "y"}},
      {"x\n\n", {"x", ""}},
      {"last\r\nline without end", {"last", "line without end"}},
      {"cr\rends", {"cr", "ends"}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Load(c.bytes), c.items) << c.bytes;
}

TEST_F(RantsTest, AMissingFileGivesNoRemarks) {
  EXPECT_EQ(LoadRants().RantCount, 0);
}

TEST_F(RantsTest, NoMoreThanAHundredAreKept) {
  std::string bytes;
  for (int i = 1; i <= 150; ++i)
    bytes += "remark " + std::to_string(i) + "\n";
  std::vector<std::string> items = Load(bytes);
  ASSERT_EQ(items.size(), 100u);
  EXPECT_EQ(items.front(), "remark 1");
  EXPECT_EQ(items.back(), "remark 100");
}

}  // namespace
}  // namespace tarvel
