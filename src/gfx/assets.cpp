#include "gfx/assets.h"

namespace tarvel {

std::array<std::array<Image, 4>, 4> BoomImages;
std::array<Image, 4> BoomTurnImages;
std::array<Image, 4> HelpImages;
std::array<Image, 15> BombImages;
std::array<Image, 16> ExplodeImages;
std::array<Image, 8> CellImages;
std::array<Image, 4> Strips;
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

namespace {

template <size_t N>
void ReleaseSet(std::array<Image, N>& set) {
  for (Image& image : set)
    DestroyImage(image);
}

}  // namespace

void ReleaseImages() {
  for (auto& stage : BoomImages)
    ReleaseSet(stage);
  ReleaseSet(BoomTurnImages);
  ReleaseSet(HelpImages);
  ReleaseSet(BombImages);
  ReleaseSet(ExplodeImages);
  ReleaseSet(CellImages);
  ReleaseSet(Strips);
  for (Image* single :
       {&PointerImage, &OptionsImage, &LogoImage, &BackgroundImage, &GameOverImage, &TitleImage,
        &CellSheetImage, &SplashBackImage, &HighlightBar, &PanelImage}) {
    DestroyImage(*single);
  }
}

}  // namespace tarvel
