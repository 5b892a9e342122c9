/*
 * Loads generated font sheets from PNG and BMP files and checks the height, widths and glyphs
 * LoadImageFont recovers, then the pixels DrawText and DrawTextAlpha put on the shared Screen.
 * MakeFontSheet supplies both the picture and the expected widths, and each sheet goes through a
 * real file in a scratch directory. Glyph indexes are character codes less 32, so A (65) is glyph
 * 33.
 */
#include "gfx/image_font.h"

#include <SDL.h>

#include <filesystem>

#include "common/png_writer.h"
#include "support/font_sheet.h"
#include "support/scratch_dir.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

class ImageFontTest : public ScreenTest {
 protected:
  // gtest's ASSERT macros need a void function, so a failed write is only recorded and the path
  // still comes back.
  std::string WriteSheet(const FontSheet& sheet, const std::string& name) {
    std::string path = (dir_ / name).string();
    EXPECT_TRUE(WritePng(path, sheet.picture->width, sheet.picture->height,
                         sheet.picture->pixels.data(), PngChannels::Rgb));
    return path;
  }
  // Must stay above dir_, which refers to the path held in here: members are initialised in
  // declaration order.
  ScratchDir scratch_{"font"};
  const fs::path& dir_ = scratch_.path();
};

TEST_F(ImageFontTest, RecoversTheMarkersAndEveryGlyphWidthInBothCellSizes) {
  struct Case {
    int cell, space, height;
  } cases[] = {{23, 6, 11}, {49, 12, 38}};
  for (const auto& c : cases) {
    FontSheet sheet = MakeFontSheet(c.cell, c.space, c.height);
    ImageFont font;
    LoadImageFont(WriteSheet(sheet, "f.png"), font, c.cell, kProportional);
    EXPECT_EQ(font.height, c.height);
    EXPECT_EQ(font.widths[0], c.space);
    ASSERT_NE(font.glyphs[0], nullptr);
    EXPECT_EQ(font.glyphs[0]->width, c.space);  // the marker's width, not the cell's ink
    for (int g = 1; g < 96; ++g) {
      ASSERT_EQ(font.widths[g], sheet.widths[g]) << "cell " << c.cell << " glyph " << g;
      ASSERT_NE(font.glyphs[g], nullptr);
      EXPECT_EQ(font.glyphs[g]->width, sheet.widths[g]);
      EXPECT_EQ(font.glyphs[g]->height, c.height);
    }
    // With column 0 lost, a 23-pixel cell yields at most 22 columns and a 49-pixel cell 48.
    EXPECT_EQ(font.widths[5], c.cell - 1);
    EXPECT_EQ(font.widths[7], 1);
    EXPECT_EQ(font.glyphs[9]->pixels[0], 0xFFFF00FFu);  // column 0 of the cell is never captured
    for (int g : {96, 97}) {
      EXPECT_EQ(font.glyphs[g], nullptr);
      EXPECT_EQ(font.widths[g], 0);
    }
    EXPECT_TRUE(std::all_of(Screen.begin(), Screen.end(), [](Pixel p) { return p == 0xFF000000; }));
  }
}

TEST_F(ImageFontTest, FixedWidthGivesEveryGlyphTheSpaceWidth) {
  ImageFont font;
  // In proportional mode this cell size gives widths from 1 to 22; here the space's 7 replaces
  // them all.
  LoadImageFont(WriteSheet(MakeFontSheet(23, 7, 10), "f.png"), font, 23, kFixedWidth);
  for (int g = 0; g < 96; ++g)
    EXPECT_EQ(font.widths[g], 7) << g;
}

TEST_F(ImageFontTest, DrawTextSpacesGlyphsByWidthPlusSpacing) {
  FontSheet sheet = MakeFontSheet(23, 6, 11);
  ImageFont font;
  LoadImageFont(WriteSheet(sheet, "f.png"), font, 23, kProportional);
  int wa = font.widths[33], wb = font.widths[34];
  DrawText(10, 300, "AB", font, 1, kTextMasked);
  // Masked drawing leaves a drawn pixel's top byte at 0, while untouched pixels keep 0xFF, hence
  // the mask on the ink.
  EXPECT_EQ(At(10, 300), InkOf(33) & 0xFFFFFF);  // A's own first pixel
  EXPECT_EQ(At(10 + wa - 1, 305), InkOf(33) & 0xFFFFFF);
  EXPECT_EQ(At(10 + wa + 1, 300), InkOf(34) & 0xFFFFFF);
  EXPECT_EQ(At(10 + wa + 1 + wb - 1, 305), InkOf(34) & 0xFFFFFF);
  EXPECT_EQ(At(11, 305), 0xFF000000u);  // mode 1 leaves the background out

  // Codes without a glyph move the pen by the spacing alone.
  ClearScreen();
  // The literal is split because B is a hex digit and would join the \xFF escape. A moves the pen
  // by wa + 3 and the two codes by 3 each, so B starts at 10 + wa + 9.
  DrawText(10, 300,
           "A\x1F\xFF"
           "B",
           font, 3, kTextMasked);
  EXPECT_EQ(At(10 + wa + 3 + 3 + 3, 300), InkOf(34) & 0xFFFFFF);
  ClearScreen();
  DrawText(10, 300, "", font, 1, kTextMasked);
  EXPECT_TRUE(std::all_of(Screen.begin(), Screen.end(), [](Pixel p) { return p == 0xFF000000; }));
}

TEST_F(ImageFontTest, OpaqueModeDrawsTheBackgroundAndAlphaOutOfRangeIsFull) {
  ImageFont font;
  LoadImageFont(WriteSheet(MakeFontSheet(23, 6, 11), "f.png"), font, 23, kProportional);
  DrawText(10, 300, "A", font, 0, kTextOpaque);
  EXPECT_EQ(At(11, 305), 0xFFFF00FFu);
  Screen.fill(0xFF404040);
  DrawTextAlpha(10, 300, "AB", font, 1, 255);
  auto full = Screen;
  for (int alpha : {300, -5}) {
    // Blending depends on what is already on Screen, so every draw has to start from the same
    // grey.
    Screen.fill(0xFF404040);
    DrawTextAlpha(10, 300, "AB", font, 1, alpha);
    EXPECT_EQ(Screen, full) << alpha;
  }
  Screen.fill(0xFF404040);
  DrawTextAlpha(10, 300, "AB", font, 1, 0);
  EXPECT_NE(Screen, full);
}

TEST_F(ImageFontTest, PicturesThatAreMissingOrUnreadableGiveEmptyGlyphs) {
  FontSheet sheet = MakeFontSheet(23, 6, 11);
  WriteSheet(sheet, "sheet.PNG");  // not ".png": handed to the BMP loader, which refuses it
  for (const std::string& file : {(dir_ / "absent.png").string(), (dir_ / "sheet.PNG").string()}) {
    ImageFont font;
    LoadImageFont(file, font, 23, kProportional);
    EXPECT_EQ(font.height, -1) << file;
    for (int g = 0; g < kFontGlyphs; ++g) {
      ASSERT_EQ(font.glyphs[g], nullptr) << file << " " << g;
      ASSERT_EQ(font.widths[g], 0);
    }
    // Opaque mode would paint even a glyph's background, so an untouched screen shows that null
    // glyphs are skipped.
    DrawText(0, 0, "Hello", font, 1, kTextOpaque);
    EXPECT_TRUE(std::all_of(Screen.begin(), Screen.end(), [](Pixel p) { return p == 0xFF000000; }));
  }
}

TEST_F(ImageFontTest, AFontPictureInBmpFormLoadsThroughThePlatform) {
  FontSheet sheet = MakeFontSheet(23, 5, 9);
  // SDL borrows these pixels without copying them, so the sheet must outlive the surface. The
  // pitch is in bytes, four to a pixel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      sheet.picture->pixels.data(), sheet.picture->width, sheet.picture->height, 32,
      sheet.picture->width * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  std::string path = (dir_ / "sheet.bmp").string();
  ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
  ImageFont font;
  LoadImageFont(path, font, 23, kProportional);
  EXPECT_EQ(font.height, 9);
  EXPECT_EQ(font.widths[0], 5);
  EXPECT_EQ(font.widths[40], sheet.widths[40]);
}

}  // namespace
}  // namespace tarvel
