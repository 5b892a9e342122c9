/*
 * Draws tiny images into the shared Screen array with PutImage and reads single pixels back to pin
 * down the three put modes, clipping, rounding and capture. Screen holds 640 by 480 pixels row by
 * row, so (x, y) is at y * 640 + x. Tests either write Screen directly or go through PutImage,
 * then compare with At. The expectations on untouched pixels rely on each test starting from a
 * screen of 0xFF000000.
 */
#include <algorithm>

#include "support/test_hook.h"

namespace tarvel {
namespace {

class BlitTest : public ScreenTest {};

// Sizes must be positive: CreateImage returns null otherwise, and the fill would dereference it.
Image Filled(int w, int h, Pixel p) {
  Image image = CreateImage(w, h);
  std::fill(image->pixels.begin(), image->pixels.end(), p);
  return image;
}

TEST_F(BlitTest, MaskedSkipsMaskPixelsWhateverTheirAlphaAndClearsAlphaOfTheRest) {
  Screen.fill(0xFF123456);
  Image image = CreateImage(4, 1);
  // The mask compares only the low 24 bits: the first two pixels match FF00FF under alpha 00 and
  // 7F, while FF00FE misses by one and is drawn.
  image->pixels = {0x00FF00FF, 0x7FFF00FF, 0xFFC80000, 0x80FF00FE};
  PutImage(10, 10, image, PutMode::Masked, 0);
  EXPECT_EQ(At(10, 10), 0xFF123456u);
  EXPECT_EQ(At(11, 10), 0xFF123456u);
  EXPECT_EQ(At(12, 10), 0x00C80000u);
  EXPECT_EQ(At(13, 10), 0x00FF00FEu);
}

TEST_F(BlitTest, CopyWritesEveryPixelWithItsAlpha) {
  Image image = CreateImage(2, 1);
  image->pixels = {0x12FF00FF, 0x34ABCDEF};
  PutImage(0, 0, image, PutMode::Copy, 0);
  EXPECT_EQ(At(0, 0), 0x12FF00FFu);
  EXPECT_EQ(At(1, 0), 0x34ABCDEFu);
}

// Each channel becomes screen + floor((source - screen) * (alpha + 1) / 256). The floor matters
// for negative differences: 100 towards 0 at alpha 0 is floor(-100 / 256) = -1, giving 99. The
// source pixel's own alpha plays no part.
TEST_F(BlitTest, BlendMixesEachChannelByAlphaPlusOne) {
  struct Case {
    Pixel screen, source;
    int alpha;
    Pixel rgb;  // expected low 24 bits
  } cases[] = {
      {0xFF000000, 0xFFFFFFFF, 127, 0x7F7F7F},  // 255 * 128 / 256
      {0xFF000000, 0xFFFFFFFF, 255, 0xFFFFFF},
      {0xFFC86432, 0x00102030, 255, 0x102030},  // alpha 255 gives the source exactly
      {0xFFC86432, 0xFFC80000, 0, 0xC86331},    // a = 0: only channels above the source drop by 1
      {0xFF10C810, 0xFF80FF80, 0, 0x10C810},
      {0xFF646464, 0xFFC8C8C8, 50, 0x777777},  // 100 + floor(100 * 51 / 256) = 119
      {0xFFC8C8C8, 0xFF646464, 50, 0xB4B4B4},  // 200 + floor(-100 * 51 / 256) = 180
  };
  for (const auto& c : cases) {
    Screen[0] = c.screen;
    Image image = Filled(1, 1, c.source);
    PutImage(0, 0, image, PutMode::Blend, c.alpha);
    EXPECT_EQ(At(0, 0) & 0xFFFFFF, c.rgb)
        << std::hex << c.screen << " " << c.source << " " << std::dec << c.alpha;
  }
}

TEST_F(BlitTest, ImagesFreshFromCreateImageLeaveTheScreenAlone) {
  Screen.fill(0xFF345678);
  // A new image is filled with 0xFFFF00FF, the mask colour. Blend has to skip it too, since alpha
  // 255 would otherwise replace the screen.
  Image image = CreateImage(640, 480);
  for (int alpha : {0, 50, 255})
    PutImage(0, 0, image, PutMode::Blend, alpha);
  PutImage(0, 0, image, PutMode::Masked, 0);
  EXPECT_TRUE(std::all_of(Screen.begin(), Screen.end(), [](Pixel p) { return p == 0xFF345678; }));
}

TEST_F(BlitTest, ClipsAtEveryEdgeAndRoundsHalvesAwayFromZero) {
  Image image = Filled(3, 3, 0xFFFFFFFF);
  PutImage(-1, -1, image, PutMode::Copy, 0);
  EXPECT_EQ(At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(At(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(At(2, 0), 0xFF000000u);
  PutImage(638, 478, image, PutMode::Copy, 0);
  EXPECT_EQ(At(639, 479), 0xFFFFFFFFu);
  EXPECT_EQ(At(637, 479), 0xFF000000u);

  ClearScreen();
  PutImage(640, 0, image, PutMode::Copy, 0);
  PutImage(0, -3, image, PutMode::Copy, 0);
  // These coordinates do not fit a 32-bit int, so clipping must cope with them as doubles.
  PutImage(-3e12, 1e12, image, PutMode::Copy, 0);
  EXPECT_TRUE(std::all_of(Screen.begin(), Screen.end(), [](Pixel p) { return p == 0xFF000000; }));

  Image dot = Filled(1, 1, 0xFFFFFFFF);
  // Rounding half to even would give (2, 10) instead of (3, 11).
  PutImage(2.5, 10.5, dot, PutMode::Copy, 0);
  PutImage(-0.5, 20.4, dot, PutMode::Copy, 0);  // x -1: off the screen
  EXPECT_EQ(At(3, 11), 0xFFFFFFFFu);
  EXPECT_EQ(At(0, 20), 0xFF000000u);
}

TEST_F(BlitTest, NullImagesAndBadSizesAreHarmless) {
  Image none;
  PutImage(0, 0, none, PutMode::Copy, 0);
  CaptureImage(0, 0, 10, 10, none);
  DestroyImage(none);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(CreateImage(0, 5), nullptr);
  EXPECT_EQ(CreateImage(5, -1), nullptr);
  Image made = CreateImage(2, 3);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->pixels, std::vector<Pixel>(6, 0xFFFF00FF));
  DestroyImage(made);
  EXPECT_EQ(made, nullptr);
}

TEST_F(BlitTest, CaptureCopiesWhollyOnScreenRectanglesOnly) {
  Screen[5 * 640 + 10] = 0x12345678;
  Screen[7 * 640 + 12] = 0x9ABCDEF0;
  Image image = CreateImage(1, 1);
  // Both corners are included, so columns 10 to 12 and rows 5 to 7 resize the 1x1 image to 3x3.
  CaptureImage(12, 7, 10, 5, image);  // corners in any order
  ASSERT_EQ(image->width, 3);
  ASSERT_EQ(image->height, 3);
  EXPECT_EQ(image->pixels.front(), 0x12345678u);
  EXPECT_EQ(image->pixels.back(), 0x9ABCDEF0u);

  // Column 640 is one past the edge. Such a capture is refused whole, leaving the image's old size
  // and pixels.
  CaptureImage(630, 470, 640, 479, image);
  CaptureImage(-1, 0, 5, 5, image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->pixels.front(), 0x12345678u);
}

TEST_F(BlitTest, ReadPixelOffTheScreenIsWhite) {
  Screen[0] = 0x00ABCDEF;
  EXPECT_EQ(ReadPixel(0, 0), 0x00ABCDEFu);
  EXPECT_EQ(ReadPixel(-1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(ReadPixel(0, 480), 0xFFFFFFFFu);
  EXPECT_EQ(ReadPixel(640, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tarvel
