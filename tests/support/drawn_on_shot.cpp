#include "support/drawn_on_shot.h"

#include <algorithm>
#include <filesystem>

#include "gfx/assets.h"
#include "gfx/screen.h"
#include "support/game_dir.h"

namespace tarvel {

namespace {

void LoadGameGraphicsOnce() {
  static bool loaded = false;
  if (loaded) return;
  std::string why;
  PlatformStart(0, nullptr, why);
  OpenScreen(why);
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(GeneratedGameDir());  // the catalogue's paths are relative
  LoadGraphics();
  std::filesystem::current_path(here);
  loaded = true;
}

// Compared without alpha: the screenshots are RGB.
bool ScreenEquals(const std::vector<uint32_t>& pixels) {
  return std::equal(Screen.begin(), Screen.end(), pixels.begin(),
                    [](Pixel a, uint32_t b) { return ((a ^ b) & 0xFFFFFF) == 0; });
}

}  // namespace

bool ShotShowsDrawing(const Picture& shot, const std::function<void()>& draw) {
  LoadGameGraphicsOnce();
  if (shot.width != kScreenWidth || shot.height != kScreenHeight) return false;
  // No glyph or picture draws the mask colour, so a drawing that draws shows here.
  const std::vector<uint32_t> blank(Screen.size(), 0xFF000000 | kMaskColor);
  std::copy(blank.begin(), blank.end(), Screen.begin());
  draw();
  if (ScreenEquals(blank)) return false;
  std::copy(shot.pixels.begin(), shot.pixels.end(), Screen.begin());
  draw();
  return ScreenEquals(shot.pixels);
}

}  // namespace tarvel
