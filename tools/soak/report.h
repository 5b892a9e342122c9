// What a soak run counts, and the lines it prints about it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/menu_rows.h"
#include "core/modes.h"
#include "soak/recognise.h"

namespace tarvel {

struct Memory {
  long rssKb = -1;  // VmRSS: resident now
  long hwmKb = -1;  // VmHWM: the peak resident so far
};
// From /proc/self/status; -1 for a value it does not show.
Memory ReadMemory();

struct Stats {
  std::array<int, kModeCount + 1> gamesStarted{};  // by mode number
  std::array<int, kModeCount + 1> gamesOver{};     // results shown
  int endedByEsc = 0;
  std::array<int, kScreenIds> visits{};
  std::array<int64_t, kScreenIds> microsOn{};
  std::array<int, 4> messages{};  // by MessageKind
  std::array<int, kOptionsRowCount + 1> optionClicks{};
  int names = 0;
  int emptyNames = 0;
  int longNames = 0;  // longer than the rest of the text row
  int longestName = 0;
  int64_t playMicrosMusicOn = 0;
  int64_t playMicrosMusicOff = 0;
};

// One progress line: the virtual and real time, games per mode, screens
// visited, and the resident memory.
std::string ProgressLine(const char* label, int64_t micros, double realSeconds, const Stats& stats,
                         const Memory& memory);
// The counts that only the last line needs: where the time went and what was done.
std::string SummaryLines(const Stats& stats);

}  // namespace tarvel
