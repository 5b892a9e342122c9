// tarvel-script: the game on the scripted platform, driven by a script.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/startup.h"
#include "gfx/screen.h"
#include "script/runner.h"

namespace {

// Empty input is still a success with an empty text; false means only that the named file could
// not be opened.
bool ReadWhole(const char* path, std::string& text) {
  std::ostringstream buffer;
  if (std::string(path) == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    buffer << file.rdbuf();
  }
  text = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvel-script SCRIPT (or - for standard input)\n");
    return 2;
  }
  std::string source, error;
  if (!ReadWhole(argv[1], source)) {
    std::fprintf(stderr, "tarvel-script: cannot read %s\n", argv[1]);
    return 2;
  }
  tarvel::Script script;
  if (!tarvel::ParseScript(source, script, error)) {
    std::fprintf(stderr, "tarvel-script: %s:%s\n", argv[1], error.c_str());
    return 2;
  }
  // Checked before start-up, so a misspelt screen name ends with status 2 before the game is set
  // up.
  if (!script.startScreen.empty() && !tarvel::StartScreenKnown(script.startScreen)) {
    std::fprintf(stderr, "tarvel-script: no screen named %s\n", script.startScreen.c_str());
    return 2;
  }
  // Must come before StartUp: it sets the audio driver and the clock's start, and hands
  // PlatformHook its copy of the script. The count of 1 then keeps the script's path from
  // StartUp's arguments.
  tarvel::PrepareRun(script);
  tarvel::StartUp(tarvel::RunGameState(), 1, argv);
  if (!script.startScreen.empty()) {
    tarvel::EnterStartScreen(script);
    // Reached when the entered screen returns, so the run ends here and does not go on to
    // RunProgram.
    tarvel::EndProgram(0);
  }
  tarvel::RunProgram(tarvel::RunGameState());
}
