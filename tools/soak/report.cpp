/*
 * Turns the counts of a run into text and takes a snapshot of the process's memory. ProgressLine
 * and SummaryLines only read the Stats they are given and return strings without a closing
 * newline, so output is left to the caller. Both build their text from short pieces, and the
 * arrays they walk are indexed by screen, mode, message kind or option row.
 */
#include "soak/report.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace tarvel {

namespace {

// Cuts a piece off after 511 characters, so long lines are joined from several calls. Arguments
// pass through C varargs: strings go in as c_str() and each type must fit its format.
std::string Printf(const char* format, auto... args) {
  char line[512];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

// Drops part seconds and lets hours grow: 3,725,000,000 gives 1:02:05.
std::string ClockText(int64_t micros) {
  int64_t seconds = micros / 1000000;
  return Printf("%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}

double Minutes(int64_t micros) {
  return static_cast<double>(micros) / 60e6;
}

}  // namespace

// Without /proc both values stay -1.
Memory ReadMemory() {
  Memory memory;
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return memory;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    // Skips the six characters of the label; sscanf passes over the blanks before the number.
    if (std::strncmp(line, "VmRSS:", 6) == 0) std::sscanf(line + 6, "%ld", &memory.rssKb);
    if (std::strncmp(line, "VmHWM:", 6) == 0) std::sscanf(line + 6, "%ld", &memory.hwmKb);
  }
  std::fclose(status);
  return memory;
}

namespace {

// " arcade N timetrial N ...": a count for each mode, by its name.
std::string ByMode(const std::array<int, kModeCount + 1>& counts) {
  std::string text;
  for (int mode = 1; mode <= kModeCount; ++mode) {
    std::string name = kModeNames[mode];
    // Works on a copy, so kModeNames keeps its case. The unsigned char cast matters because
    // tolower is undefined for negative values other than EOF.
    for (char& c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    text += Printf(" %s %d", name.c_str(), counts[mode]);
  }
  return text;
}

}  // namespace

std::string ProgressLine(const char* label, int64_t micros, double realSeconds, const Stats& stats,
                         const Memory& memory) {
  std::string line =
      Printf("soak %s virtual %s real %.0fs games", label, ClockText(micros).c_str(), realSeconds) +
      ByMode(stats.gamesStarted);
  line += " screens";
  // Starts after Unknown, whereas the summary starts at 0 and so also shows the time spent
  // unrecognised.
  for (int s = 1; s < kScreenIds; ++s)
    line += Printf(" %s %d", ScreenName(static_cast<ScreenId>(s)), stats.visits[s]);
  return line + Printf(" VmRSS %ld kB VmHWM %ld kB", memory.rssKb, memory.hwmKb);
}

std::string SummaryLines(const Stats& stats) {
  std::string text = "soak minutes on screens:";
  for (int s = 0; s < kScreenIds; ++s)
    text += Printf(" %s %.1f", ScreenName(static_cast<ScreenId>(s)), Minutes(stats.microsOn[s]));
  text += Printf("\nsoak play minutes with music on %.1f off %.1f\n",
                 Minutes(stats.playMicrosMusicOn), Minutes(stats.playMicrosMusicOff));
  text +=
      "soak games over" + ByMode(stats.gamesOver) + Printf(", ended by Esc %d\n", stats.endedByEsc);
  // Slot 0 counts MessageKind::Unknown and is printed last, as unread.
  text += Printf("soak messages level-up %d time-over %d failed %d unread %d\n", stats.messages[1],
                 stats.messages[2], stats.messages[3], stats.messages[0]);
  text += Printf("soak option clicks background %d music %d fallspeed %d alpha %d reverse %d\n",
                 stats.optionClicks[1], stats.optionClicks[2], stats.optionClicks[3],
                 stats.optionClicks[4], stats.optionClicks[5]);
  text += Printf("soak names %d (empty %d, long %d, longest %d)", stats.names, stats.emptyNames,
                 stats.longNames, stats.longestName);
  return text;
}

}  // namespace tarvel
