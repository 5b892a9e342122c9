// The game's font loader on the generated font pictures recovers the metrics
// the generator built them to, and those metrics suit the game's layout.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/menu_rows.h"
#include "assetgen/font_layout.h"
#include "gfx/image_font.h"
#include "store/rants.h"
#include "support/game_dir.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class GeneratedFontTest : public ScreenTest {
 protected:
  static void Load(const FontMetrics& metrics, ImageFont& font) {
    LoadImageFont(GameFile(metrics.path), font, metrics.cell, kProportional);
  }
};

// Width of a line as DrawText places it with one pixel of extra spacing.
int Width(const ImageFont& font, const std::string& text) {
  int width = 0;
  for (unsigned char c : text)
    width += font.widths[c - 32] + 1;
  return width;
}

TEST_F(GeneratedFontTest, LoaderRecoversTheIntendedMetrics) {
  for (const FontPicture& picture : {MakeNormalFont(), MakeSmallFont()}) {
    const FontMetrics& m = picture.metrics;
    SCOPED_TRACE(m.path);
    ImageFont font;
    Load(m, font);
    EXPECT_EQ(font.height, m.height);
    EXPECT_EQ(font.widths[0], m.spaceWidth);
    for (int g = 0; g < kFontCells; ++g) {
      SCOPED_TRACE(g + 32);
      EXPECT_EQ(font.widths[g], m.widths[g]);
      ASSERT_TRUE(font.glyphs[g]);
      EXPECT_EQ(font.glyphs[g]->width, m.widths[g]);
      EXPECT_EQ(font.glyphs[g]->height, m.height);
    }
  }
}

TEST_F(GeneratedFontTest, MenuWordsSitCentredOnTheScreen) {
  ImageFont font;
  Load(MakeNormalFont().metrics, font);
  EXPECT_GE(font.height, 36);
  EXPECT_LE(font.height, 40);
  // NEW GAME, the widest, keeps the place left of centre its row has always had.
  std::vector<MenuRow> rows(kMainMenuRows.begin() + 1, kMainMenuRows.end());
  rows.insert(rows.end(), kModeMenuRows.begin(), kModeMenuRows.end());
  for (const MenuRow& row : rows) {
    SCOPED_TRACE(row.text);
    const int centred = (640 - Width(font, row.text)) / 2;
    EXPECT_NEAR(centred, row.x, 12);
  }
}

TEST_F(GeneratedFontTest, SmallTextFitsItsStripsAndLines) {
  ImageFont font;
  Load(MakeSmallFont().metrics, font);
  // The results lines are 10 pixels apart.
  EXPECT_LE(font.height, 10);
  EXPECT_GE(font.height, 8);
  // Each description starts 2 pixels into its strip.
  const std::vector<std::pair<std::string, int>> strips = {
      {"The Regular Game. Excellent For Long Games!", 344},
      {"Race Against Time!", 144},
      {"Create Explodes To Level Up In Time Limit!", 338},
      {"How Much pressure can you withstand?", 338}};
  for (const auto& [text, strip] : strips) {
    SCOPED_TRACE(text);
    EXPECT_LE(Width(font, text) + 2, strip);
    // Filling most of the strip: about 8 pixels a character.
    EXPECT_GE(Width(font, text), static_cast<int>(text.size()) * 7);
  }
}

}  // namespace
}  // namespace tarvel

namespace tarvel {
namespace {

// The mascot's remarks are drawn at x = 360 in the small font; each must end
// before the right edge of the screen.
TEST_F(GeneratedFontTest, EveryRemarkFitsBesideTheMascot) {
  ImageFont font;
  Load(MakeSmallFont().metrics, font);
  std::filesystem::current_path(GeneratedGameDir());
  const Remarks remarks = LoadRants();
  ASSERT_GT(remarks.RantCount, 0);
  for (int i = 1; i <= remarks.RantCount; ++i) {
    const std::string& remark = remarks.RantList[i];
    EXPECT_LE(360 + Width(font, remark), 640) << remark;
  }
}

}  // namespace
}  // namespace tarvel
