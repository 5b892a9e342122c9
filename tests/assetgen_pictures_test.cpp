// The generated pictures, read back with the game's own decoder: every file
// of the catalogue decodes, and each fits the place the game draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "assetgen/picture_set.h"
#include "gfx/png.h"
#include "support/game_dir.h"

namespace tarvel {
namespace {

// A picture that can't be loaded must come back as a null Image for the tests to report it, so
// each caller asserts the result before passing it to PixelAt or the counting helpers, which
// dereference it unchecked.
Image Load(const std::string& name) {
  return LoadPng(GameFile(name));
}

// Pixels lie row by row, so (3, 2) in a picture 20 wide is index 2 * 20 + 3 = 43. The cast makes
// the product size_t arithmetic. Nothing checks the range: an x past the width silently reads from
// a later row.
Pixel PixelAt(const Image& image, int x, int y) {
  return image->pixels[static_cast<size_t>(y) * image->width + x];
}

// The names are spelled out here instead of being taken from MakeAllPictures, so that comparing
// the two lists can catch a file added, dropped or renamed on one side. Case counts, as in
// "Sprites/velmora.png" and "game_over_Screen3.png".
std::vector<std::string> Catalogue() {
  std::vector<std::string> names;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 2; ++j) {
      names.push_back("sprites/boom/boom" + std::to_string(i) + "_" + std::to_string(j) + ".png");
    }
  }
  for (int i = 1; i <= 3; ++i)
    names.push_back("sprites/boom/boom_turn" + std::to_string(i) + ".png");
  for (int i = 1; i <= 3; ++i)
    names.push_back("sprites/help" + std::to_string(i) + ".png");
  for (int i = 1; i <= 14; ++i)
    names.push_back("sprites/bomb/bomb" + std::to_string(i) + ".png");
  for (int i = 1; i <= 15; ++i) {
    names.push_back("sprites/explode/screen" + std::to_string(i) + ".png");
  }
  for (const char* name :
       {"sprites/mouseptr2.png", "sprites/options.png", "Sprites/velmora.png", "sprites/bg.png",
        "sprites/game_over_Screen3.png", "sprites/title.png", "sprites/cells_2.png",
        "sprites/velmora_font_normal.png", "sprites/24bitfnt2.png"}) {
    names.push_back(name);
  }
  return names;
}

TEST(GeneratedPictures, EveryCatalogueFileDecodesWithSomethingVisible) {
  for (const std::string& name : Catalogue()) {
    SCOPED_TRACE(name);
    const Image image = Load(name);
    ASSERT_TRUE(image);
    EXPECT_TRUE(std::any_of(image->pixels.begin(), image->pixels.end(),
                            [](Pixel p) { return !IsMaskPixel(p); }));
  }
}

// The generator draws the same pictures on every run, so the files it wrote
// at build time match a fresh drawing, pixel for pixel, and name for name.
TEST(GeneratedPictures, FilesMatchAFreshDrawingOfTheCatalogue) {
  const std::vector<PictureFile> pictures = MakeAllPictures();
  std::vector<std::string> drawn;
  for (const PictureFile& picture : pictures) {
    SCOPED_TRACE(picture.path);
    drawn.push_back(picture.path);
    const Image image = Load(picture.path);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, picture.width);
    ASSERT_EQ(image->height, picture.height);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
      // Setting the top byte on both sides leaves only red, green and blue to be compared, so a
      // difference in alpha alone passes. The size checks above come first because i indexes both
      // pixel lists.
      ASSERT_EQ(image->pixels[i] | 0xFF000000, picture.pixels[i] | 0xFF000000) << i;
    }
  }
  std::vector<std::string> expected = Catalogue();
  // Drawing order is free, so both lists are sorted first. Duplicates survive sorting, so a
  // picture drawn twice under one name fails as well.
  std::sort(drawn.begin(), drawn.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(drawn, expected);
}

// Where the game draws a picture bounds its size.
struct Fit {
  std::string name;
  // All four bounds are inclusive; an equal minimum and maximum demand that exact size.
  int min_width, max_width, min_height, max_height;
};

TEST(GeneratedPictures, EachFitsWhereTheGameDrawsIt) {
  // The upper bounds follow from the drawing position: the title at x = 30 may be 610 wide (30 +
  // 610 = 640) and 190 high (20 + 190 = 210). Moving a picture in the game means working its row
  // out again.
  std::vector<Fit> fits = {
      {"sprites/bg.png", 640, 640, 480, 480},
      {"Sprites/velmora.png", 300, 300, 366, 366},
      {"sprites/cells_2.png", 140, 140, 20, 20},
      {"sprites/title.png", 200, 610, 60, 190},              // at (30, 20), above y = 210
      {"sprites/options.png", 200, 590, 60, 190},            // at (50, 20)
      {"sprites/game_over_Screen3.png", 200, 540, 40, 180},  // at (100, 100), above y = 280
      {"sprites/mouseptr2.png", 8, 40, 8, 40},
  };
  for (int i = 1; i <= 3; ++i) {
    fits.push_back({"sprites/help" + std::to_string(i) + ".png", 640, 640, 480, 480});
  }
  for (int i = 1; i <= 15; ++i) {
    fits.push_back({"sprites/explode/screen" + std::to_string(i) + ".png", 170, 170, 170, 170});
  }
  // Five bombs stand 110 to 130 pixels apart at y = 100, above the message at y = 200.
  for (int i = 1; i <= 14; ++i) {
    // At 105 wide, neighbours at the tightest spacing of 110 still have 5 pixels between them, and
    // 100 + 100 ends exactly at the message's y = 200.
    fits.push_back({"sprites/bomb/bomb" + std::to_string(i) + ".png", 40, 105, 40, 100});
  }
  // The mascot at (300, 350) stays on the screen.
  for (const char* stem : {"boom1_1", "boom1_2", "boom2_1", "boom2_2", "boom3_1", "boom3_2",
                           "boom_turn1", "boom_turn2", "boom_turn3"}) {
    // 300 + 340 = 640 and 350 + 130 = 480 are the screen's right and bottom edges.
    fits.push_back({std::string("sprites/boom/") + stem + ".png", 60, 340, 60, 130});
  }
  for (const Fit& fit : fits) {
    SCOPED_TRACE(fit.name);
    const Image image = Load(fit.name);
    ASSERT_TRUE(image);
    EXPECT_GE(image->width, fit.min_width);
    EXPECT_LE(image->width, fit.max_width);
    EXPECT_GE(image->height, fit.min_height);
    EXPECT_LE(image->height, fit.max_height);
  }
}

TEST(GeneratedPictures, BackgroundIsOpaqueAndRepeatsEvery620Columns) {
  const Image bg = Load("sprites/bg.png");
  ASSERT_TRUE(bg);
  EXPECT_TRUE(std::none_of(bg->pixels.begin(), bg->pixels.end(), IsMaskPixel));
  // Column 620 + k repeats column k, so column 0 continues column 619 as 620 does.
  for (int y = 0; y < 480; ++y) {
    for (int x = 620; x < 640; ++x)
      ASSERT_EQ(PixelAt(bg, x, y), PixelAt(bg, x - 620, y)) << x << "," << y;
  }
}

TEST(GeneratedPictures, PointerTipIsItsTopLeftPixel) {
  const Image pointer = Load("sprites/mouseptr2.png");
  ASSERT_TRUE(pointer);
  EXPECT_FALSE(IsMaskPixel(PixelAt(pointer, 0, 0)));
  const int w = pointer->width, h = pointer->height;
  // With the other three corners masked, a picture that is just a filled rectangle can't pass.
  EXPECT_TRUE(IsMaskPixel(PixelAt(pointer, w - 1, 0)));
  EXPECT_TRUE(IsMaskPixel(PixelAt(pointer, 0, h - 1)));
  EXPECT_TRUE(IsMaskPixel(PixelAt(pointer, w - 1, h - 1)));
}

// Gives the hue angle in degrees, with red at 0, green at 120 and blue at 240. atan2 returns -120
// for pure blue; adding 360 and taking the remainder brings that to 240. A grey has no hue and
// comes out as 0, the same as red.
double Hue(Pixel p) {
  const double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return std::fmod(std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b) * 180 / M_PI + 360, 360);
}

TEST(GeneratedPictures, CellTilesHaveSevenDistinctHuesAndALightNumber) {
  const Image cells = Load("sprites/cells_2.png");
  ASSERT_TRUE(cells);
  std::vector<double> hues;
  for (int tile = 0; tile < 7; ++tile) {
    SCOPED_TRACE(tile + 1);
    // The tile's colour is read along its inner rim, clear of the digit.
    double sx = 0, sy = 0;
    int light = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const Pixel p = PixelAt(cells, tile * 20 + x, y);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (r > 225 && g > 225 && b > 225) ++light;
        // Takes the whole of rows and columns 2 and 17, out to the tile's edges. Hues are summed
        // as unit vectors because plain averaging fails at the wrap: 350 and 10 would average to
        // 180 instead of 0.
        if (x == 2 || x == 17 || y == 2 || y == 17) {
          sx += std::cos(Hue(p) * M_PI / 180);
          sy += std::sin(Hue(p) * M_PI / 180);
        }
      }
    }
    hues.push_back(std::fmod(std::atan2(sy, sx) * 180 / M_PI + 360, 360));
    EXPECT_GE(light, 20);  // the number's strokes
  }
  for (int a = 0; a < 7; ++a) {
    for (int b = a + 1; b < 7; ++b) {
      // Hues lie on a circle, so the shorter way round counts: 350 and 10 differ by 340 one way
      // and 20 the other, which just passes.
      double d = std::fabs(hues[a] - hues[b]);
      EXPECT_GE(std::min(d, 360 - d), 20) << "tiles " << a + 1 << " and " << b + 1;
    }
  }
}

// Mean row of the flame pixels: where the fuse burns.
double FlameRow(const Image& image) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const Pixel p = PixelAt(image, x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // The comma keeps both updates under the one condition, so sum and count stay in step. The
      // colour limits take in yellow to orange and leave out near-white, whose blue is too high.
      if (!IsMaskPixel(p) && r > 230 && g > 120 && b < 140) sum += y, ++count;
    }
  }
  // -1 can't be a mean row, so it marks a picture without flame; the caller asserts against it
  // before comparing rows.
  return count ? sum / count : -1;
}

TEST(GeneratedPictures, BombFuseBurnsDownFrameByFrame) {
  std::vector<double> rows;
  for (int i = 1; i <= 14; ++i) {
    const Image bomb = Load("sprites/bomb/bomb" + std::to_string(i) + ".png");
    ASSERT_TRUE(bomb);
    rows.push_back(FlameRow(bomb));
    ASSERT_GE(rows.back(), 0) << "frame " << i << " has no flame";
  }
  // Rows grow downwards, so a fuse burning down gives rising numbers. rows[i] belongs to frame i +
  // 1. Each step may slip back by one row, as the flame's shape shifts its mean; the check after
  // the loop demands a real descent of 15 rows overall.
  for (int i = 1; i < 14; ++i)
    EXPECT_GE(rows[i], rows[i - 1] - 1) << "frame " << i + 1;
  EXPECT_GE(rows[13], rows[0] + 15);
}

// The test is a plain function pointer, so only lambdas that capture nothing can be passed. Mask
// pixels are left out before it is asked.
int CountIf(const Image& image, bool (*test)(int r, int g, int b)) {
  return static_cast<int>(std::count_if(image->pixels.begin(), image->pixels.end(), [&](Pixel p) {
    return !IsMaskPixel(p) && test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }));
}

TEST(GeneratedPictures, ExplosionIsFireThenSmoke) {
  auto fiery = [](int r, int g, int b) { return r > 200 && g > 80 && b < 120 && r > g; };
  auto smoky = [](int r, int g, int b) {
    // Smoke is near-grey: (120, 110, 100) has a spread of 20 and counts, while a fiery (255, 150,
    // 50) has 205 and doesn't. The lower limit on red keeps black out.
    return std::max({r, g, b}) - std::min({r, g, b}) < 40 && r > 50;
  };
  const Image early = Load("sprites/explode/screen5.png");
  const Image late = Load("sprites/explode/screen12.png");
  ASSERT_TRUE(early && late);
  EXPECT_GT(CountIf(early, fiery), 2000);
  EXPECT_GT(CountIf(late, smoky), 1000);
  // The first check puts the early count above 2000, so this limit is at least 200 and can't
  // shrink to an impossible zero.
  EXPECT_LT(CountIf(late, fiery), CountIf(early, fiery) / 10);
}

TEST(GeneratedPictures, MascotPicturesAreAllDifferent) {
  std::vector<Image> frames;
  for (const char* stem : {"boom1_1", "boom1_2", "boom2_1", "boom2_2", "boom3_1", "boom3_2",
                           "boom_turn1", "boom_turn2", "boom_turn3"}) {
    frames.push_back(Load(std::string("sprites/boom/") + stem + ".png"));
    ASSERT_TRUE(frames.back());
  }
  for (size_t a = 0; a < frames.size(); ++a) {
    for (size_t b = a + 1; b < frames.size(); ++b) {
      EXPECT_NE(frames[a]->pixels, frames[b]->pixels) << a << " vs " << b;
    }
  }
}

TEST(GeneratedPictures, HelpPagesLeaveTheClickLineCornerFree) {
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const Image page = Load("sprites/help" + std::to_string(i) + ".png");
    ASSERT_TRUE(page);
    // "Click to proceed" is drawn at (400, 460) in the small font.
    for (int y = 450; y < 480; ++y) {
      // The free area starts 10 pixels left of and above the text's position and runs to the
      // screen's corner.
      for (int x = 390; x < 640; ++x)
        ASSERT_TRUE(IsMaskPixel(PixelAt(page, x, y))) << x << "," << y;
    }
    auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    EXPECT_GT(CountIf(page, light), 5000);  // text to read
  }
}

TEST(GeneratedPictures, MaskedEdgesSitOnDarkPixels) {
  // Any visible pixel next to a mask pixel is dark, so no pink fringe shows.
  for (const char* name :
       {"sprites/title.png", "sprites/boom/boom1_1.png", "sprites/bomb/bomb1.png",
        "sprites/mouseptr2.png", "sprites/help1.png", "Sprites/velmora.png"}) {
    SCOPED_TRACE(name);
    const Image image = Load(name);
    ASSERT_TRUE(image);
    int edge = 0, bright = 0;
    // The outermost rows and columns are skipped so that all four neighbours exist.
    for (int y = 1; y + 1 < image->height; ++y) {
      for (int x = 1; x + 1 < image->width; ++x) {
        const Pixel p = PixelAt(image, x, y);
        if (IsMaskPixel(p)) continue;
        // A pixel whose four direct neighbours are all visible is interior and may be bright;
        // diagonal neighbours aren't looked at.
        if (!IsMaskPixel(PixelAt(image, x - 1, y)) && !IsMaskPixel(PixelAt(image, x + 1, y)) &&
            !IsMaskPixel(PixelAt(image, x, y - 1)) && !IsMaskPixel(PixelAt(image, x, y + 1)))
          continue;
        ++edge;
        // The brightest channel decides, so a saturated colour such as (200, 0, 0) counts as
        // bright too.
        if (std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) > 80) ++bright;
      }
    }
    // Without this, a picture with no masked edge at all would pass with nothing examined.
    EXPECT_GT(edge, 0);
    EXPECT_EQ(bright, 0);
  }
}

}  // namespace
}  // namespace tarvel
