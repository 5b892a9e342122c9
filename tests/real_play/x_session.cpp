/*
 * Works another program's window over one X connection: finds it by title, copies its pixels, and
 * injects pointer, button and key events. FindWindow comes first, since it stores the window and
 * title the window calls rely on. When a request on that window fails, Grab and MoveTo search
 * again by the stored title. Injected events end in Flush, so the server has handled a press
 * before its hold time starts.
 */
#include "real_play/x_session.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <thread>

namespace tarvel {

void SleepFor(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {

// A window that disappears mid-request fails that request, not the test.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

// Xlib's default handler exits the process on a failed request; the replacement applies to the
// whole process, not just this connection.
XSession::XSession() : display_(XOpenDisplay(nullptr)) {
  XSetErrorHandler(IgnoreErrors);
}

XSession::~XSession() {
  if (display_) XCloseDisplay(display_);
}

// Depth first, a window before its children; 0 when none matches. The title must begin with the
// prefix: "Tarvel!" finds "Tarvel! 2" but not "My Tarvel!".
Window XSession::Search(Window under, const std::string& titlePrefix) {
  char* name = nullptr;
  if (XFetchName(display_, under, &name) && name) {
    const bool match = std::string(name).rfind(titlePrefix, 0) == 0;
    XFree(name);
    if (match) return under;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display_, under, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i)
      found = Search(children[i], titlePrefix);
    if (children) XFree(children);
  }
  return found;
}

// The timeout counts only the 50 ms sleeps, so 120 allows three searches, and 0 none.
bool XSession::FindWindow(const std::string& titlePrefix, int timeoutMs) {
  title_ = titlePrefix;
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    window_ = Search(DefaultRootWindow(display_), titlePrefix);
    XWindowAttributes attributes;
    if (window_ && XGetWindowAttributes(display_, window_, &attributes) &&
        attributes.map_state == IsViewable)
      return true;
    SleepFor(50);
  }
  return false;
}

bool XSession::Grab(Picture& shot) {
  XWindowAttributes attributes;
  XImage* image = nullptr;
  if (XGetWindowAttributes(display_, window_, &attributes))
    image =
        XGetImage(display_, window_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  // False even if the search finds the window again: the caller has to grab anew.
  if (!image) {
    FindWindow(title_, 2000);
    return false;
  }
  shot.width = image->width;
  shot.height = image->height;
  shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
  // The top byte is forced to opaque, so 0x00C80000 is stored as 0xFFC80000.
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x)
      shot.pixels[static_cast<size_t>(y) * shot.width + x] =
          0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return true;
}

void XSession::Flush() {
  XSync(display_, False);
}

bool XSession::Translate(int x, int y, int& rootX, int& rootY) {
  Window child = 0;
  return XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                               &child);
}

// XTest takes root coordinates, hence the translation.
void XSession::MoveTo(int x, int y) {
  int rootX = 0, rootY = 0;
  if (!Translate(x, y, rootX, rootY)) {
    FindWindow(title_, 2000);
    Translate(x, y, rootX, rootY);
  }
  XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
  Flush();
}

void XSession::Click(int x, int y, int holdMs) {
  MoveTo(x, y);
  SleepFor(100);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  Flush();
  SleepFor(holdMs);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  Flush();
}

void XSession::Key(const char* keysym, bool down) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  Flush();
}

void XSession::Tap(const char* keysym, int holdMs) {
  Key(keysym, true);
  SleepFor(holdMs);
  Key(keysym, false);
}

// Suits characters that are their own keysym name, such as letters and digits; a space needs
// Tap("space").
void XSession::Type(const std::string& text) {
  for (unsigned char c : text) {
    const std::string keysym(1, static_cast<char>(c));
    Tap(keysym.c_str(), 40);
    SleepFor(40);
  }
}

// Coordinates can be negative when the pointer is outside the window.
bool XSession::PointerAt(int& x, int& y) {
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0;
  unsigned mask = 0;
  return XQueryPointer(display_, window_, &root, &child, &rootX, &rootY, &x, &y, &mask);
}

bool XSession::DesktopPointerShows() {
  XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
  if (!cursor) return false;
  bool shows = false;
  // The top byte is alpha, so one pixel that isn't fully transparent is enough.
  for (int i = 0; i < cursor->width * cursor->height && !shows; ++i)
    shows = (cursor->pixels[i] >> 24) != 0;
  XFree(cursor);
  return shows;
}

}  // namespace tarvel
