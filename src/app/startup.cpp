#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/clock.h"
#include "core/random.h"
#include "gfx/screen.h"

namespace tarvel {

namespace {

[[noreturn]] void FailToStart(const std::string& why) {
  std::fprintf(stderr, "tarvel: %s\n", why.c_str());
  PlatformStop();
  std::exit(1);
}

}  // namespace

void StartUp(int argc, char** argv) {
  std::string why;
  if (!PlatformStart(argc, argv, why)) FailToStart(why);
  SeedRandom(Clock());
  if (!OpenScreen(why)) FailToStart(why);
  SetWindowTitle("Tarvel! v1.0 by Omrin");
  SetMouse(0, 0, false);
  LocateText(20, 35);
  PrintText("Loading...", true);
}

void RunProgram() {
  EndProgram(0);
}

}  // namespace tarvel
