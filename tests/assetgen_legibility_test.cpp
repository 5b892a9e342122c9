// The generated tiles read clearly on every field the play screen draws them
// on, their numerals on them, the seven apart under colour blindness; the
// small font's lines, drawn one glyph height apart, never touch.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "assetgen/font_layout.h"
#include "assetgen/legibility.h"
#include "gfx/png.h"
#include "support/game_dir.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

PixelPicture Load(const std::string& name) {
  const Image image = LoadPng(GameFile(name));
  if (!image) return {};
  return {image->width, image->height, image->pixels};
}

class LegibilityTest : public testing::Test {
 protected:
  // Blending a whole scroll cycle takes a moment: once for the suite.
  static void SetUpTestSuite() {
    const PixelPicture background = Load("sprites/bg.png"), cells = Load("sprites/cells_2.png");
    ASSERT_GT(background.width, 0);
    ASSERT_EQ(cells.width, 140);
    fields_ = FieldColours(background);
    for (int value = 1; value <= 7; ++value)
      tiles_.push_back(MeasureTile(cells, value, fields_));
  }
  static std::vector<FieldColour> fields_;
  static std::vector<TileFigures> tiles_;
};

std::vector<FieldColour> LegibilityTest::fields_;
std::vector<TileFigures> LegibilityTest::tiles_;

// The blended field measured is the one the game shows: a frame of real play
// with Background and Alpha on, pixel for pixel over the three columns left of
// the middle one (the first pieces fall down the middle column and land there).
TEST(Legibility, BlendedFieldIsTheOnePlayShows) {
  GameDir dir("legibility");
  std::ofstream(dir.data() / "options.ini") << "-1,-1,0.15,-1,0\n";
  const RunResult run = RunScriptText(dir.root(),
                                      "clock 1766275200\n"
                                      "start RunGame 1\n"
                                      "at 4000\n"
                                      "state\n"
                                      "framebuffer field.png\n"
                                      "end\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<OutputWords> states = OutputLines(run.out, "state");
  ASSERT_EQ(states.size(), 1u);
  const Image shot = LoadPng((dir.root() / "field.png").string());
  ASSERT_TRUE(shot);
  // Within the first scroll cycle the scroll position counts the frames drawn.
  const int frames = std::stoi(states[0].at("scroll"));
  ASSERT_GT(frames, 60);
  const std::vector<uint32_t> field = BlendedField(Load("sprites/bg.png"), frames);
  int differ = 0;
  for (int y = 0; y < kBlendedField.height; ++y) {
    for (int x = 0; x < 59; ++x) {
      const uint32_t game = shot->pixels[static_cast<size_t>(kBlendedField.top + y) * shot->width +
                                         kBlendedField.left + x];
      differ += (game & 0x00FFFFFF) != field[static_cast<size_t>(y) * kBlendedField.width + x];
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(LegibilityTest, BlendedFieldsLieBetweenBlackAndTheFullGreen) {
  ASSERT_EQ(fields_.size(), 5u);
  const double green = RelativeLuminance(fields_[0].colour);
  EXPECT_NEAR(fields_[4].colour.g, 100.0 / 255, 1e-9);
  const double dark = RelativeLuminance(fields_[2].colour),
               mean = RelativeLuminance(fields_[1].colour),
               light = RelativeLuminance(fields_[3].colour);
  EXPECT_LT(RelativeLuminance(fields_[4].colour), dark);
  EXPECT_LE(dark, mean);
  EXPECT_LE(mean, light);
  EXPECT_LT(light, green);
}

TEST_F(LegibilityTest, EveryTileStandsOutOnEveryField) {
  for (size_t t = 0; t < tiles_.size(); ++t) {
    for (size_t f = 0; f < fields_.size(); ++f) {
      SCOPED_TRACE("tile " + std::to_string(t + 1) + " on " + fields_[f].name);
      const TileOnField& on = tiles_[t].fields[f];
      EXPECT_GE(on.difference, 20);
      EXPECT_GE(on.BestContrast(), 3);
    }
  }
}

TEST_F(LegibilityTest, NumeralsReadOnTheirOwnTiles) {
  for (size_t t = 0; t < tiles_.size(); ++t) {
    SCOPED_TRACE(t + 1);
    EXPECT_GE(tiles_[t].fillContrast, 4.5);
  }
}

TEST_F(LegibilityTest, TilesStayApartUnderEachColourBlindness) {
  std::vector<Rgb> bodies;
  bodies.reserve(tiles_.size());
  for (const TileFigures& t : tiles_)
    bodies.push_back(t.body);
  for (Dichromacy kind :
       {Dichromacy::Protanopia, Dichromacy::Deuteranopia, Dichromacy::Tritanopia}) {
    const Separation s = TileSeparation(bodies, kind);
    EXPECT_GE(s.difference, 10) << "kind " << static_cast<int>(kind) << ", tiles " << s.first
                                << " and " << s.second;
  }
}

TEST(Legibility, SmallFontLinesOneGlyphHeightApartKeepABlankRow) {
  const PixelPicture font = Load("sprites/24bitfnt2.png");
  ASSERT_GT(font.width, 0);
  const LineGap gap = MeasureLineGap(font, kSmallFontCell, kSmallFontHeight, kSmallFontHeight);
  EXPECT_GE(gap.blankRows, 1) << "ink from row " << gap.top << " to row " << gap.bottom;
}

}  // namespace
}  // namespace tarvel
