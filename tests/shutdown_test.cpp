/*
 * Puts an image in four picture slots, three of them array elements and one of those in a nested
 * array, then checks that ReleaseAll nulls all four, so skipping an array would show.
 */
#include "game/shutdown.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "gfx/assets.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

class ShutdownTest : public ScreenTest {};

TEST_F(ShutdownTest, ReleaseAllLeavesEveryPictureNull) {
  Pictures.SplashBackImage = CreateImage(2, 2);
  Pictures.BombImages[3] = CreateImage(2, 2);
  Pictures.BoomImages[2][1] = CreateImage(2, 2);
  Pictures.Strips[1] = CreateImage(2, 2);
  ReleaseAll();
  EXPECT_EQ(Pictures.SplashBackImage, nullptr);
  EXPECT_EQ(Pictures.BombImages[3], nullptr);
  EXPECT_EQ(Pictures.BoomImages[2][1], nullptr);
  EXPECT_EQ(Pictures.Strips[1], nullptr);
}

}  // namespace
}  // namespace tarvel
