// The sounds missing with Music on: the sound library starts, finds nothing to
// play, and the program goes through every screen silently, reporting nothing
// and saving as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "play_dir.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

enum class Sounds { Absent, EmptyFolder, EmptyFiles };

struct SoundCase {
  const char* name;
  Sounds sounds;
};

// sfx/ in place of the link to the generated sounds.
void LayOut(const fs::path& sfx, Sounds sounds) {
  fs::remove(sfx);
  if (sounds == Sounds::Absent) return;
  fs::create_directory(sfx);
  if (sounds == Sounds::EmptyFolder) return;
  for (const auto& entry : fs::directory_iterator(GeneratedGameDir() / "sfx"))
    std::ofstream(sfx / entry.path().filename());
}

// The value of a name=value word on the first state line.
std::string FirstStateWord(const std::string& out, const std::string& name) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("state ", 0) != 0) continue;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      if (word.rfind(name + "=", 0) == 0) return word.substr(name.size() + 1);
    }
  }
  return "";
}

class SoundFaultTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFaultTest, EveryScreenPlaysWithMusicOn) {
  PlayDir dir(std::string("sounds-") + GetParam().name);
  dir.WriteData();
  LayOut(dir.root() / "sfx", GetParam().sounds);
  RunResult run = RunToEnd(dir.Script());
  ExpectEveryScreen(run);
  EXPECT_EQ(FirstStateWord(run.out, "music"), "-1") << "the sound library did not start";
  EXPECT_EQ(dir.DataFiles(), DataSaved());
}

INSTANTIATE_TEST_SUITE_P(Sfx, SoundFaultTest,
                         ::testing::Values(SoundCase{"Absent", Sounds::Absent},
                                           SoundCase{"EmptyFolder", Sounds::EmptyFolder},
                                           SoundCase{"EmptyFiles", Sounds::EmptyFiles}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tarvel
