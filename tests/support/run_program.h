// Runs a program for a test: its arguments passed as they are, with no shell
// in between (a path with spaces or quotes is one word and never changes what
// runs), its output read through pipes so that no condition the test sets can
// swallow a report, and a run that hangs killed.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvel {

// The user and group an unprivileged run takes.
constexpr uid_t kNobody = 65534;

struct Launch {
  std::vector<std::string> argv;        // argv[0] is the program's path
  std::filesystem::path dir;            // the working directory; empty for the test's own
  std::vector<std::string> setEnv;      // NAME=value, over the test's own environment
  std::vector<std::string> unsetEnv;    // names taken out of it
  std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE in bytes
  std::optional<rlim_t> memoryLimit;    // RLIMIT_AS in bytes (not under the sanitizers)
  bool asNobody = false;                // needs root
  int timeoutSeconds = 120;
};

struct RunResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
  long peakKilobytes = 0;  // the program's largest resident set
  double seconds = 0;      // from the start to the end, on the test's clock
};

// Starts the program with its standard output on outFd and its standard
// error on errFd, and leaves it running; returns its process id, or -1.
pid_t Spawn(const Launch& launch, int outFd, int errFd);
// Runs it to the end; one that outlives its timeout is killed (status 137).
RunResult RunToEnd(const Launch& launch);
// The exit status, or 128 + the signal, of a child that has ended.
int StatusOf(int raw);
// The status of a spawned child once it has ended, waiting up to timeoutMs;
// none if it is still running then.
std::optional<int> ExitWithin(pid_t pid, int timeoutMs);
// Kills a spawned child and returns how it ended (-1 if it cannot be reaped).
int KillAndReap(pid_t pid);

}  // namespace tarvel
