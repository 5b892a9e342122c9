// A client of the test's own X server that finds the game's window, looks at
// it and sends it real input through the XTest extension, the way a player's
// keyboard and mouse would.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "support/png_read.h"

namespace tarvel {

class XSession {
 public:
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const { return display_ != nullptr; }
  // Waits for a shown window whose title starts with the prefix. A window
  // that goes away is looked for again (its program may make it anew).
  bool FindWindow(const std::string& titlePrefix, int timeoutMs);
  // What the window shows, 0xFFRRGGBB; false once the window is gone.
  bool Grab(Picture& shot);

  // Pointer moves are in window coordinates.
  void MoveTo(int x, int y);
  // The menus poll the button state, so a click is held across several polls.
  void Click(int x, int y, int holdMs = 150);
  void Key(const char* keysym, bool down);
  void Tap(const char* keysym, int holdMs = 70);
  void Type(const std::string& text);
  // The pointer's place in window coordinates.
  bool PointerAt(int& x, int& y);
  // Whether the pointer shows as any picture: false while the window under it
  // has it blank because the game draws its own.
  bool DesktopPointerShows();

 private:
  Window Search(Window under, const std::string& titlePrefix);
  bool Translate(int x, int y, int& rootX, int& rootY);
  void Flush();

  Display* display_ = nullptr;
  Window window_ = 0;
  std::string title_;
};

void SleepFor(int ms);

}  // namespace tarvel
