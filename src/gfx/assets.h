// The game's pictures: loaded once at start-up, released only at shutdown.
// Every set counts from 1; slot 0 stays a null image, and the mascot relies
// on that when it asks for frame 0 or a third boom frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gfx/screen.h"

namespace tarvel {

extern std::array<std::array<Image, 4>, 4> BoomImages;  // (stage 1..3, frame 1..2)
extern std::array<Image, 4> BoomTurnImages;
extern std::array<Image, 4> HelpImages;
extern std::array<Image, 15> BombImages;
extern std::array<Image, 16> ExplodeImages;
extern std::array<Image, 8> CellImages;
extern std::array<Image, 4> Strips;  // 1: Strip344, 2: Strip144, 3: Strip338
extern Image PointerImage;
extern Image OptionsImage;
extern Image LogoImage;
extern Image BackgroundImage;
extern Image GameOverImage;
extern Image TitleImage;
extern Image CellSheetImage;
extern Image SplashBackImage;
extern Image HighlightBar;
extern Image PanelImage;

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
