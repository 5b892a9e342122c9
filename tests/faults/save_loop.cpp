// Saves the settings and the high scores in a tight loop, in the working
// directory, alternating between two known contents until it is killed. One
// byte on standard output says that both files have been written once.
// With "once", saves each file one time and ends.
// Usage: save_loop [once]
#include <unistd.h>

#include <string>

#include "save_contents.h"

int main(int argc, char** argv) {
  using namespace tarvel;
  const bool once = argc == 2 && std::string(argv[1]) == "once";
  for (long i = 0;; ++i) {
    const bool first = i % 2 == 0;
    SaveSettings(first ? SettingsA() : SettingsB());
    SaveHighScores(first ? ScoresA() : ScoresB());
    if (i == 0 && ::write(1, "r", 1) != 1) return 1;
    if (once) return 0;
  }
}
