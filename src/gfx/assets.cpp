#include "gfx/assets.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "gfx/image_font.h"
#include "gfx/png.h"

namespace tarvel {

PictureSet Pictures;

namespace {

template <size_t N>
void ReleaseSet(std::array<Image, N>& set) {
  for (Image& image : set)
    DestroyImage(image);
}

std::string Numbered(const std::string& stem, int i) {
  return stem + std::to_string(i) + ".png";
}

// The tiles are the sheet as it shows drawn masked over black: mask pixels
// become opaque black, the rest keep their colour with alpha 0.
void CutCellTiles() {
  ClearScreen();
  PutImage(0, 0, Pictures.CellSheetImage, PutMode::Masked, 0);
  for (int i = 1; i <= 7; ++i) {
    Pictures.CellImages[i] = CreateImage(20, 20);
    CaptureImage((i - 1) * 20, 0, i * 20 - 1, 19, Pictures.CellImages[i]);
  }
}

Image CaptureTopLeft(int32_t width, int32_t height) {
  Image image = CreateImage(width, height);
  CaptureImage(0, 0, width - 1, height - 1, image);
  return image;
}

Image BlackStrip(int32_t width) {
  ClearScreen();
  FillBox(0, 0, width, 12, 0xFF000000);
  return CaptureTopLeft(width, 12);
}

void MakeDerivedImages() {
  ClearScreen();
  FloodFill(0, 0, 0xFFC80000);
  Pictures.SplashBackImage = CaptureTopLeft(300, 366);
  ClearScreen();
  FillBox(0, 0, 640, 42, 0xFFFFFFFF);
  Pictures.HighlightBar = CaptureTopLeft(640, 42);
  ClearScreen();
  FloodFill(0, 0, 0xFF00FF00);
  FillBox(0, 0, 5, 290, 0xFFFF0000);
  FillBox(145, 0, 150, 290, 0xFFFF0000);
  FillBox(0, 0, 150, 5, 0xFFFF0000);
  FillBox(0, 285, 150, 290, 0xFFFF0000);
  Pictures.PanelImage = CaptureTopLeft(150, 290);
  Pictures.Strips[1] = BlackStrip(344);
  Pictures.Strips[2] = BlackStrip(144);
  Pictures.Strips[3] = BlackStrip(338);
}

}  // namespace

std::vector<CatalogueEntry> Catalogue() {
  std::vector<CatalogueEntry> all;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 2; ++j) {
      all.push_back(
          {Numbered("sprites/boom/boom" + std::to_string(i) + "_", j), &Pictures.BoomImages[i][j]});
    }
  }
  for (int i = 1; i <= 3; ++i)
    all.push_back({Numbered("sprites/boom/boom_turn", i), &Pictures.BoomTurnImages[i]});
  for (int i = 1; i <= 3; ++i)
    all.push_back({Numbered("sprites/help", i), &Pictures.HelpImages[i]});
  // Bomb and explosion frames interleave; there are 14 bombs and 15 explosions.
  for (int i = 1; i <= 15; ++i) {
    if (i < 15) all.push_back({Numbered("sprites/bomb/bomb", i), &Pictures.BombImages[i]});
    all.push_back({Numbered("sprites/explode/screen", i), &Pictures.ExplodeImages[i]});
  }
  all.push_back({"sprites/mouseptr2.png", &Pictures.PointerImage});
  all.push_back({"sprites/options.png", &Pictures.OptionsImage});
  all.push_back({"Sprites/velmora.png", &Pictures.LogoImage});
  all.push_back({"sprites/bg.png", &Pictures.BackgroundImage});
  all.push_back({"sprites/game_over_Screen3.png", &Pictures.GameOverImage});
  all.push_back({"sprites/title.png", &Pictures.TitleImage});
  all.push_back({"sprites/cells_2.png", &Pictures.CellSheetImage});
  return all;
}

namespace {

constexpr unsigned kMostDecoders = 4;

// The pictures are independent files, and the splash waits for them all:
// decoded a few at a time, start-up reaches it sooner. Each entry fills its
// own image, so the result is the same as one after another.
void DecodeCatalogue() {
  const std::vector<CatalogueEntry> entries = Catalogue();
  std::atomic<size_t> next{0};
  auto decode = [&] {
    for (size_t i = next++; i < entries.size(); i = next++)
      *entries[i].image = LoadPng(entries[i].file);
  };
  std::vector<std::jthread> helpers;
  unsigned wanted = std::min(kMostDecoders, std::thread::hardware_concurrency());
  try {
    while (helpers.size() + 1 < wanted)
      helpers.emplace_back(decode);
  } catch (const std::system_error&) {
    // no more threads to be had: those running and this one do the rest
  }
  decode();
}

}  // namespace

void LoadGraphics() {
  PrintText("Loading Graphics...", true);
  LockScreen();
  ClearScreen();
  DecodeCatalogue();
  CutCellTiles();
  MakeDerivedImages();
  ClearScreen();
  LoadImageFont("sprites/velmora_font_normal.png", NormalFont, 49, kProportional);
  LoadImageFont("sprites/24bitfnt2.png", Font24, 23, kProportional);
  ClearScreen();
  UnlockScreen();
}

void ReleaseImages() {
  for (auto& stage : Pictures.BoomImages)
    ReleaseSet(stage);
  ReleaseSet(Pictures.BoomTurnImages);
  ReleaseSet(Pictures.HelpImages);
  ReleaseSet(Pictures.BombImages);
  ReleaseSet(Pictures.ExplodeImages);
  ReleaseSet(Pictures.CellImages);
  ReleaseSet(Pictures.Strips);
  for (Image* single : {&Pictures.PointerImage, &Pictures.OptionsImage, &Pictures.LogoImage,
                        &Pictures.BackgroundImage, &Pictures.GameOverImage, &Pictures.TitleImage,
                        &Pictures.CellSheetImage, &Pictures.SplashBackImage, &Pictures.HighlightBar,
                        &Pictures.PanelImage}) {
    DestroyImage(*single);
  }
}

}  // namespace tarvel
