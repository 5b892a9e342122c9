// tarvel-check run as a program: png on files written here (its lines, its
// digests and its exit status), and game on the generated game directory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/high_scores.h"
#include "support/game_dir.h"
#include "support/png_fixture.h"
#include "support/run_program.h"

namespace tarvel {
namespace {

// An empty list runs the checker with no arguments at all, which the usage test relies on.
RunResult Check(const std::vector<std::string>& args) {
  Launch launch;
  launch.argv = {TARVEL_CHECK};
  launch.argv.insert(launch.argv.end(), args.begin(), args.end());
  return RunToEnd(launch);
}

// Returns the path even when the file cannot be opened, so such a failure shows up later as a
// mismatch in the checker's output.
std::string Write(const std::string& name, const Bytes& bytes) {
  std::string path = ::testing::TempDir() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// The digest as the checker documents it, from the pixels the decoder gives.
std::string Digest(const SampleImage& image) {
  uLong crc = 0;
  for (uint32_t p : ExpectedPixels(image)) {
    // Shifting picks the bytes lowest first on any host: 0x11223344 enters the CRC as 44 33 22 11.
    const uint8_t le[4] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)};
    crc = crc32(crc, le, 4);
  }
  char text[16];
  // Leading zeros are kept, so a CRC of 0xab12 gives 0000ab12.
  std::snprintf(text, sizeof text, "%08lx", crc);
  return text;
}

SampleImage Picture() {
  SampleImage image;
  image.width = 7;
  image.height = 3;
  image.colourType = 6;
  image.filters = {0, 1, 4};
  FillRandom(image, 3);
  return image;
}

TEST(TarvelCheckPng, PrintsSizeAndDigestOfEachFileAndFailsOnAnyInvalid) {
  const SampleImage image = Picture();
  const std::string good = Write("check_good.png", PngOf(image));
  Bytes broken = PngOf(image);
  // The PNG signature (8 bytes) and the IHDR chunk (25) end at offset 33, and a 4-byte length
  // follows, so byte 40 is the last letter of the next chunk's type. The XOR changes it whatever
  // it was.
  broken[40] ^= 0xFF;
  const std::string bad = Write("check_bad.png", broken);

  const RunResult both = Check({"png", good, bad});
  // An invalid file costs only its own line: the good one is still reported, while the exit status
  // covers the whole run.
  EXPECT_EQ(both.out, good + ": 7x3 " + Digest(image) + "\n" + bad + ": invalid\n");
  EXPECT_EQ(both.status, 1);
  const RunResult valid = Check({"png", good, good});
  EXPECT_EQ(valid.out,
            good + ": 7x3 " + Digest(image) + "\n" + good + ": 7x3 " + Digest(image) + "\n");
  EXPECT_EQ(valid.status, 0);
  // A file that does not exist counts as invalid input (1), not as a usage error (2).
  EXPECT_EQ(Check({"png", ::testing::TempDir() + "check_absent.png"}).status, 1);
}

TEST(TarvelCheckPng, UsageErrorsExitWith2AndPrintNothing) {
  // In turn: no command, a command without files, an unknown command, and a command spelled as an
  // option.
  const std::vector<std::vector<std::string>> usages = {
      {}, {"png"}, {"pgn", "x.png"}, {"--png", "x.png"}};
  for (const std::vector<std::string>& args : usages) {
    const RunResult run = Check(args);
    const std::string shown = ::testing::PrintToString(args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
  }
}

// tarvel-check game on the generated game directory, and on a copy that lost
// a picture and has a broken font picture.
TEST(TarvelCheckGame, ReportsEveryPictureAndBothFonts) {
  RunResult whole = Check({"game", GeneratedGameDir().string()});
  EXPECT_EQ(whole.status, 0) << whole.out;
  // The space after the size ends the number, so 640x4800 would not match; what follows it is left
  // open.
  EXPECT_NE(whole.out.find("sprites/bg.png: 640x480 "), std::string::npos);
  EXPECT_NE(whole.out.find("Sprites/velmora.png: 300x366 "), std::string::npos);
  EXPECT_NE(whole.out.find("sprites/24bitfnt2.png: font cell 23 space "), std::string::npos);
  EXPECT_NE(whole.out.find("sprites/velmora_font_normal.png: font cell 49 space "),
            std::string::npos);

  const GameDir copy("check-game", {Share::Copy, Share::Copy, DataStart::Defaults});
  std::filesystem::remove(copy.root() / "sprites/bomb/bomb7.png");
  // The temporary stream closes at the end of this statement, so the three bytes are in the file
  // before the checker starts. They are too few for a PNG signature.
  std::ofstream(copy.root() / "sprites/24bitfnt2.png", std::ios::binary) << "\x01\x02\x03";
  RunResult broken = Check({"game", copy.root().string()});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.out.find("sprites/bomb/bomb7.png: missing"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("sprites/24bitfnt2.png: invalid"), std::string::npos) << broken.out;
}

// tarvel-check data on a game directory before its first entry and after
// the game has saved a table, each rank as the high score screen loads it.
TEST(TarvelCheckData, PrintsTheHighScoreTableRankByRank) {
  const GameDir dir("check-data-table");
  RunResult fresh = Check({"data", dir.root().string()});
  EXPECT_EQ(fresh.status, 0) << fresh.out;
  // The leading newline ties the match to the start of a line. A missing table is a normal state,
  // hence status 0 above.
  EXPECT_NE(fresh.out.find("\ndata/highscore.dat: missing, every rank empty\n"), std::string::npos)
      << fresh.out;

  // Ranks count from 1; 4 and 5 stay unset and must print as empty names with zeros.
  HighScoreTable table;
  table[1] = {"Zoe", 1130, 64};
  table[2] = {"say \"hi\"", 900, 70};
  table[3] = {"", 20, 1};
  const auto here = std::filesystem::current_path();
  // SaveHighScores takes no directory and writes relative to the working one, which belongs to the
  // whole process and is therefore put back right after the save.
  std::filesystem::current_path(dir.root());
  SaveHighScores(table);
  std::filesystem::current_path(here);
  RunResult saved = Check({"data", dir.root().string()});
  EXPECT_EQ(saved.status, 0) << saved.out;
  // A quote inside a name prints as \x22, so it cannot be taken for the closing one.
  const std::string rows =
      "data/highscore.dat: rank 1 name \"Zoe\" score 1130 time 64\n"
      "data/highscore.dat: rank 2 name \"say \\x22hi\\x22\" score 900 time 70\n"
      "data/highscore.dat: rank 3 name \"\" score 20 time 1\n"
      "data/highscore.dat: rank 4 name \"\" score 0 time 0\n"
      "data/highscore.dat: rank 5 name \"\" score 0 time 0\n";
  // Without this, a shorter output would make the unsigned subtraction below wrap and substr
  // throw.
  ASSERT_GE(saved.out.size(), rows.size());
  EXPECT_EQ(saved.out.substr(saved.out.size() - rows.size()), rows) << saved.out;
  // Searching backwards from position 0 can match only there, so this tests how the output begins.
  EXPECT_EQ(saved.out.rfind("data/options.ini: 16 bytes, 5 values\ndata/rants.txt: ", 0), 0u)
      << saved.out;
}

}  // namespace
}  // namespace tarvel
