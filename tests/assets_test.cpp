/*
 * Checks that one LoadGraphics call fills the global picture handles and the fonts from files on
 * disk. The fixture writes a scratch set of pictures, told apart by their widths, and each test
 * calls LoadGraphics itself, so it can first delete files or record what the window shows. The
 * results are then read from Pictures and the font globals, pixel by pixel where the code cuts or
 * draws an image instead of keeping the file's picture whole. Tear-down releases the images
 * because the handles outlive a test.
 */
#include "gfx/assets.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "common/png_writer.h"
#include "gfx/image_font.h"
#include "platform/scripted_platform.h"
#include "support/font_sheet.h"
#include "support/scratch_dir.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// Every file in the order start-up reads it.
const char* kOrder = R"(
  sprites/boom/boom1_1.png sprites/boom/boom1_2.png sprites/boom/boom2_1.png
  sprites/boom/boom2_2.png sprites/boom/boom3_1.png sprites/boom/boom3_2.png
  sprites/boom/boom_turn1.png sprites/boom/boom_turn2.png sprites/boom/boom_turn3.png
  sprites/help1.png sprites/help2.png sprites/help3.png
  sprites/bomb/bomb1.png sprites/explode/screen1.png sprites/bomb/bomb2.png
  sprites/explode/screen2.png sprites/bomb/bomb3.png sprites/explode/screen3.png
  sprites/bomb/bomb4.png sprites/explode/screen4.png sprites/bomb/bomb5.png
  sprites/explode/screen5.png sprites/bomb/bomb6.png sprites/explode/screen6.png
  sprites/bomb/bomb7.png sprites/explode/screen7.png sprites/bomb/bomb8.png
  sprites/explode/screen8.png sprites/bomb/bomb9.png sprites/explode/screen9.png
  sprites/bomb/bomb10.png sprites/explode/screen10.png sprites/bomb/bomb11.png
  sprites/explode/screen11.png sprites/bomb/bomb12.png sprites/explode/screen12.png
  sprites/bomb/bomb13.png sprites/explode/screen13.png sprites/bomb/bomb14.png
  sprites/explode/screen14.png sprites/explode/screen15.png
  sprites/mouseptr2.png sprites/options.png Sprites/velmora.png sprites/bg.png
  sprites/game_over_Screen3.png sprites/title.png sprites/cells_2.png
)";

// Writes a complete set of start-up files before each test but does not load them. The paths are
// relative, so the files land under the current directory.
class CatalogueTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Each picture is as wide as its place in the order, so the handle it
    // lands in tells which file it was.
    int place = 1;
    // The widths run from 1 to 48; sprites/bg.png, 45th in the order, is 45 pixels wide.
    for (const CatalogueEntry& entry : Catalogue()) {
      Write(entry.file, std::vector<Pixel>(place, 0xFF123456), place, 1);
      ++place;
    }
    // This sheet replaces the 48 by 1 picture the loop wrote under the same name. It holds seven
    // grey tiles of 20 by 20, with every third pixel in the magenta that loading leaves undrawn.
    // As 140 is no multiple of 3, the holes shift from row to row, and a tile cut one pixel off
    // shows up.
    std::vector<Pixel> sheet(140 * 20, 0xFF808080);
    for (int i = 0; i < 140 * 20; i += 3)
      sheet[i] = 0xFFFF00FF;
    Write("sprites/cells_2.png", sheet, 140, 20);
    // The fonts are not in the catalogue, so the loop above writes no sheet for them. The 4 and 9
    // given here come back later as the first glyph's width and the font height.
    for (auto [file, cell] : {std::pair{"sprites/velmora_font_normal.png", 49},
                              std::pair{"sprites/24bitfnt2.png", 23}}) {
      FontSheet font = MakeFontSheet(cell, 4, 9);
      Write(file, font.picture->pixels, font.picture->width, font.picture->height);
    }
  }
  void TearDown() override { ReleaseImages(); }
  // A failed ASSERT here returns from this helper only; the test goes on, already marked as
  // failed.
  static void Write(const std::string& file, const std::vector<Pixel>& pixels, int w, int h) {
    fs::create_directories(fs::path(file).parent_path());
    ASSERT_TRUE(WritePng(file, w, h, pixels.data(), PngChannels::Rgb));
  }
  ScratchDir scratch_{"catalogue"};
};

// A null image counts as not uniform, so a picture that failed to load fails the check instead of
// crashing it.
bool Uniform(const Image& image, Pixel p) {
  return image &&
         std::all_of(image->pixels.begin(), image->pixels.end(), [p](Pixel q) { return q == p; });
}

TEST_F(CatalogueTest, FilesAreReadInTheirOrderIntoTheirOwnHandles) {
  std::istringstream words(kOrder);
  std::vector<std::string> expected{std::istream_iterator<std::string>(words), {}};
  std::vector<std::string> files;
  for (const CatalogueEntry& entry : Catalogue())
    files.push_back(entry.file);
  EXPECT_EQ(files, expected);

  LoadGraphics();
  int place = 1;
  for (const CatalogueEntry& entry : Catalogue()) {
    // The tile sheet is cut into CellImages, so its width cannot be checked against its place.
    if (entry.file != "sprites/cells_2.png") {
      ASSERT_NE(*entry.image, nullptr) << entry.file;
      EXPECT_EQ((*entry.image)->width, place) << entry.file;
    }
    ++place;
  }
  EXPECT_EQ(Pictures.BombImages[0], nullptr);
  EXPECT_EQ(Pictures.BoomImages[1][3], nullptr);  // slots the mascot may ask for stay empty
  EXPECT_EQ(Pictures.BoomTurnImages[0], nullptr);
}

TEST_F(CatalogueTest, TilesAreTheSheetDrawnMaskedOverBlack) {
  LoadGraphics();
  for (int i = 1; i <= 7; ++i) {
    ASSERT_NE(Pictures.CellImages[i], nullptr);
    ASSERT_EQ(Pictures.CellImages[i]->width, 20);
    ASSERT_EQ(Pictures.CellImages[i]->height, 20);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        // The hole pattern runs over the whole sheet, so the tile's own offset counts: in tile 2
        // the pixel (1, 0) is sheet pixel 21, a multiple of 3, and stays black. Drawn pixels carry
        // a top byte of 0, while the untouched background keeps 0xFF.
        bool masked = (y * 140 + (i - 1) * 20 + x) % 3 == 0;
        ASSERT_EQ(Pictures.CellImages[i]->pixels[y * 20 + x], masked ? 0xFF000000u : 0x00808080u);
      }
    }
  }
}

TEST_F(CatalogueTest, DerivedImagesHoldTheirExactPixels) {
  LoadGraphics();
  EXPECT_TRUE(Uniform(Pictures.SplashBackImage, 0xFFC80000));
  EXPECT_EQ(Pictures.SplashBackImage->width, 300);
  EXPECT_EQ(Pictures.SplashBackImage->height, 366);
  EXPECT_TRUE(Uniform(Pictures.HighlightBar, 0xFFFFFFFF));
  EXPECT_EQ(Pictures.HighlightBar->width, 640);
  EXPECT_EQ(Pictures.HighlightBar->height, 42);
  for (auto [index, width] : {std::pair{1, 344}, std::pair{2, 144}, std::pair{3, 338}}) {
    EXPECT_TRUE(Uniform(Pictures.Strips[index], 0xFF000000));
    EXPECT_EQ(Pictures.Strips[index]->width, width);
    EXPECT_EQ(Pictures.Strips[index]->height, 12);
  }
  ASSERT_NE(Pictures.PanelImage, nullptr);
  ASSERT_EQ(Pictures.PanelImage->width, 150);
  ASSERT_EQ(Pictures.PanelImage->height, 290);
  // The probes sit on both sides of each edge. Green spans x 6 to 144 and y 6 to 284, so the red
  // border is 6 pixels wide at the left and top but 5 at the right and bottom.
  auto panel = [](int x, int y) { return Pictures.PanelImage->pixels[y * 150 + x]; };
  EXPECT_EQ(panel(5, 100), 0xFFFF0000u);
  EXPECT_EQ(panel(6, 100), 0xFF00FF00u);
  EXPECT_EQ(panel(144, 100), 0xFF00FF00u);
  EXPECT_EQ(panel(145, 100), 0xFFFF0000u);
  EXPECT_EQ(panel(100, 284), 0xFF00FF00u);
  EXPECT_EQ(panel(100, 285), 0xFFFF0000u);
  EXPECT_EQ(panel(100, 5), 0xFFFF0000u);
  EXPECT_EQ(panel(100, 6), 0xFF00FF00u);
  EXPECT_EQ(NormalFont.height, 9);
  EXPECT_EQ(Font24.widths[0], 4);
}

TEST_F(CatalogueTest, MissingFilesGiveNullImagesAndBlackTiles) {
  fs::remove("sprites/bg.png");
  fs::remove("sprites/cells_2.png");
  LoadGraphics();
  EXPECT_EQ(Pictures.BackgroundImage, nullptr);
  // Drawing through a null handle must simply return; only a crash would fail here.
  PutImage(0, 0, Pictures.BackgroundImage, PutMode::Copy, 0);
  for (int i = 1; i <= 7; ++i)
    EXPECT_TRUE(Uniform(Pictures.CellImages[i], 0xFF000000)) << i;
  // The title comes after the background in the order, so a missing file must not stop the
  // loading.
  EXPECT_NE(Pictures.TitleImage, nullptr);
}

TEST_F(CatalogueTest, NothingOfTheLoadingReachesTheWindow) {
  // Row 20 begins at pixel 19 * 8 = 152, the top of the band the hook skips.
  LocateText(20, 35);
  PrintText("Loading...", true);
  WaitVSync();
  auto before = Scripted.pixels;
  bool onlyStartUpText = true;
  int64_t presents = Scripted.presents;
  EveryCall([&] {
    // Several calls can fall between two presents; the window is compared once for each new
    // present.
    if (Scripted.presents == presents) return;
    presents = Scripted.presents;
    for (int y = 0; y < kScreenHeight; ++y) {
      if (y >= 152 && y < 168) continue;  // the two start-up text rows
      for (int x = 0; x < kScreenWidth; ++x) {
        if (Scripted.pixels[y * kScreenWidth + x] != before[y * kScreenWidth + x]) {
          onlyStartUpText = false;
        }
      }
    }
  });
  LoadGraphics();
  // The hook refers to locals of this test, so it is removed before they go out of scope.
  EveryCall(nullptr);
  EXPECT_TRUE(onlyStartUpText);
  WaitVSync();
  EXPECT_TRUE(std::all_of(Scripted.pixels.begin(), Scripted.pixels.end(),
                          [](Pixel p) { return p == 0xFF000000; }));
}

}  // namespace
}  // namespace tarvel
