// Runs a program for the fault tests under the conditions a fault needs: a
// file size limit, or an unprivileged user, with its output read through pipes
// so that neither condition can swallow a report.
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
  std::filesystem::path dir;  // the working directory
  std::vector<std::string> argv;
  std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE in bytes
  bool asNobody = false;                // needs root
  int timeoutSeconds = 120;
};

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// Starts the program with its standard output on outFd (and standard error on
// errFd); returns its process id, or -1.
pid_t Spawn(const Launch& launch, int outFd, int errFd);
// Runs it to the end; one that outlives its timeout is killed (status 137).
Outcome RunToEnd(const Launch& launch);
// The exit status, or 128 + the signal, of a child that has ended.
int StatusOf(int raw);

}  // namespace tarvel
