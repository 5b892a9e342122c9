// Saves the settings and the high scores in a tight loop, in the working
// directory, alternating between two known contents until it is killed. One
// byte on standard output says that both files have been written once.
// Usage: save_loop
#include <unistd.h>

#include "save_contents.h"

int main() {
  using namespace tarvel;
  for (long i = 0;; ++i) {
    const bool first = i % 2 == 0;
    Settings = first ? SettingsA() : SettingsB();
    SaveSettings();
    SaveHighScores(first ? ScoresA() : ScoresB());
    if (i == 0 && ::write(1, "r", 1) != 1) return 1;
  }
}
