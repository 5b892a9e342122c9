/*
 * Fills a single picture global and slots in three picture arrays, one of them two-dimensional,
 * then checks that one ReleaseAll call leaves null in each, not a stale pointer.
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
  SplashBackImage = CreateImage(2, 2);
  BombImages[3] = CreateImage(2, 2);
  BoomImages[2][1] = CreateImage(2, 2);
  Strips[1] = CreateImage(2, 2);
  ReleaseAll();
  EXPECT_EQ(SplashBackImage, nullptr);
  EXPECT_EQ(BombImages[3], nullptr);
  EXPECT_EQ(BoomImages[2][1], nullptr);
  EXPECT_EQ(Strips[1], nullptr);
}

}  // namespace
}  // namespace tarvel
