#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/builtin_font.h"
#include "gfx/screen.h"
#include "platform/scripted_platform.h"
#include "sound/sound.h"
#include "store/settings.h"

namespace tarvel {
namespace {

bool CellShows(int x, int y, unsigned char code) {
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      bool on = (BuiltinFont[code][row] >> (7 - col)) & 1;
      if (Screen[(y + row) * kScreenWidth + x + col] != (on ? 0xFFFFFFFFu : 0xFF000000u))
        return false;
    }
  }
  return true;
}

TEST(StartUpTest, OpensTheTitledWindowAndWritesLoading) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  StartUp(0, nullptr);
  EXPECT_TRUE(Scripted.open);
  EXPECT_EQ(Scripted.title, "Tarvel! v1.0 by Omrin");
  EXPECT_FALSE(Scripted.pointerVisible);
  const std::string text = "Loading...";
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_TRUE(CellShows(272 + 8 * static_cast<int>(i), 152, text[i])) << i;
  }
  EXPECT_EQ(TextCursor.row, 21);
  EXPECT_EQ(TextCursor.column, 1);
  EXPECT_EQ(Settings.Music, -1);  // the dummy driver starts
}

TEST(StartUpTest, ASoundStartUpThatFailsTurnsMusicOff) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  StartUp(0, nullptr);
  EXPECT_EQ(Settings.Music, 0);
  EXPECT_EQ(MenuStream, nullptr);
}

}  // namespace
}  // namespace tarvel
