// Times a program's start-up from outside, as a player sees it: from the
// exec to the first frame of the splash on screen (a pixel turns the
// splash's red), and to the main menu (the same pixel turns to neither red
// nor black once the splash has gone). Prints "splash MS" and "menu MS",
// then ends the program.
//   first_frame X Y COMMAND [ARG...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr unsigned long kSplashRed = 0xC80000;
constexpr double kGiveUpMs = 15000;

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The first mapped top-level window of the given process's making: on a bare
// Xvfb the only other windows are none.
std::optional<Window> TopWindow(Display* display) {
  Window root = DefaultRootWindow(display);
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

std::optional<unsigned long> PixelAt(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;  // a window that goes away between the query and the read
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: first_frame X Y COMMAND [ARG...]\n");
    return 2;
  }
  int x = std::atoi(argv[1]);
  int y = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame: no display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  bool splash = false;
  int status = 1;
  while (MsSince(start) < kGiveUpMs) {
    std::optional<Window> window = TopWindow(display);
    std::optional<unsigned long> pixel;
    if (window) pixel = PixelAt(display, *window, x, y);
    if (pixel && !splash && *pixel == kSplashRed) {
      std::printf("splash %.0f\n", MsSince(start));
      splash = true;
    } else if (pixel && splash && *pixel != kSplashRed && *pixel != 0) {
      std::printf("menu %.0f\n", MsSince(start));
      status = 0;
      break;
    }
    usleep(500);
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return status;
}
