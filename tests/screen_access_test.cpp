// A new drawing operation writes the frame through a ScreenDraw. Each case
// brings one of the layer's trackers to where it would keep the old picture,
// writes a pixel as such an operation would, and checks the picture that
// follows. The same pixel written behind the guard's back comes out wrong:
// each case shows the fault the guard is there to prevent.
#include "gfx/screen_access.h"

#include <algorithm>
#include <functional>

#include "platform/scripted_platform.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

constexpr Pixel kBackdrop = 0xFF204060;
constexpr Pixel kMark = 0xFF0BADED;

class ScreenAccessTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    backdrop = CreateImage(kScreenWidth, kScreenHeight);
    std::fill(backdrop->pixels.begin(), backdrop->pixels.end(), kBackdrop);
  }
  void Frame() const {
    LockScreen();
    PutImage(0, 0, backdrop, PutMode::Copy, 0);
    UnlockScreen();
    WaitVSync();
  }
  void Blends() const {
    for (int pass = 0; pass < 60; ++pass)
      PutImage(0, 0, backdrop, PutMode::Blend, 50);
  }
  Image backdrop;
};

TEST_F(ScreenAccessTest, AWriteThroughTheGuardIsToldToEveryTracker) {
  struct Case {
    const char* tracker;
    Point at;
    std::function<void()> before;
    std::function<void()> after;
    std::function<bool()> right;
  };
  auto shown = [](Point p) { return Scripted.pixels[p.y * kScreenWidth + p.x]; };
  const Case cases[] = {
      {"the blits waiting for the unlock",
       {5, 5},
       [this] {
         LockScreen();
         PutImage(0, 0, backdrop, PutMode::Copy, 0);
       },
       [] { UnlockScreen(); },
       [] { return At(5, 5) == kMark; }},
      {"the rows to present",
       {300, 200},
       [] { WaitVSync(); },
       [] { WaitVSync(); },
       [&] {
         return shown({300, 200}) == kMark;
       }},
      {"the blit list's last frame",
       {600, 400},
       [this] {
         Frame();
         Frame();
       },
       [this] { Frame(); },
       [] { return At(600, 400) == kBackdrop; }},
      {"the settled rows",
       {600, 400},
       [this] { Blends(); },
       [this] { PutImage(0, 0, backdrop, PutMode::Blend, 50); },
       [] { return At(600, 400) != kMark; }},
  };
  for (const Case& c : cases) {
    for (bool guarded : {true, false}) {
      SetUp();
      c.before();
      if (guarded) {
        ScreenDraw draw;
        draw.Rows(c.at.y, c.at.y)[c.at.y * kScreenWidth + c.at.x] = kMark;
      } else {
        Screen[c.at.y * kScreenWidth + c.at.x] = kMark;
      }
      c.after();
      EXPECT_EQ(c.right(), guarded)
          << c.tracker << (guarded ? ", through" : ", behind") << " the guard";
    }
  }
}

}  // namespace
}  // namespace tarvel
