// The game's pictures: loaded once at start-up, released only at shutdown.
// Every set counts from 1; slot 0 stays a null image, and the mascot relies
// on that when it asks for frame 0 or a third boom frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gfx/screen.h"

namespace tarvel {

struct PictureSet {
  std::array<std::array<Image, 4>, 4> BoomImages;  // (stage 1..3, frame 1..2)
  std::array<Image, 4> BoomTurnImages;
  std::array<Image, 4> HelpImages;
  std::array<Image, 15> BombImages;
  std::array<Image, 16> ExplodeImages;
  std::array<Image, 8> CellImages;
  std::array<Image, 4> Strips;  // 1: Strip344, 2: Strip144, 3: Strip338
  Image PointerImage;
  Image OptionsImage;
  Image LogoImage;
  Image BackgroundImage;
  Image GameOverImage;
  Image TitleImage;
  Image CellSheetImage;
  Image SplashBackImage;
  Image HighlightBar;
  Image PanelImage;
};
// Program-wide: loaded once by start-up and drawn by every screen; nothing
// in them changes with play, so they are not part of a game's state.
extern PictureSet Pictures;

// One picture file and the handle it loads into.
struct CatalogueEntry {
  std::string file;
  Image* image;
};
// Every picture file in the order start-up reads them.
std::vector<CatalogueEntry> Catalogue();

// Loads every picture and both fonts behind the screen lock, makes the
// derived pictures, and leaves the screen cleared and presented.
void LoadGraphics();
// Destroys every picture, leaving each handle null. The fonts' glyphs belong
// to the fonts, which live to the end of the program.
void ReleaseImages();

}  // namespace tarvel
