/*
 * Runs a child program under a launch's limits and gathers its output and status. RunToEnd makes
 * two pipes, Spawn forks, and the child sets itself up in BecomeProgram before exec. The parent
 * drains both pipes until they end, and only then reaps the child, so a full pipe cannot block it.
 */
#include "fault_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace tarvel {

namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void Fail(int errFd, const char* what) {
  (void)!::write(errFd, what, std::strlen(what));
  ::_exit(127);
}

[[noreturn]] void BecomeProgram(const Launch& launch, const std::string& dir, char* const* argv,
                                int outFd, int errFd) {
  if (::chdir(dir.c_str()) != 0) Fail(errFd, "fault run: chdir\n");
  if (launch.fileSizeLimit) {
    // SIGXFSZ keeps its default action: the game itself must not die of it.
    ::signal(SIGXFSZ, SIG_DFL);
    // The hard limit is lowered with the soft one, so an unprivileged program cannot raise it
    // again.
    const rlimit limit{*launch.fileSizeLimit, *launch.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) Fail(errFd, "fault run: setrlimit\n");
  }
  // The groups go first, because after setuid the process no longer has the right to change them.
  if (launch.asNobody &&
      (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
    Fail(errFd, "fault run: cannot become the unprivileged user\n");
  }
  // dup2 leaves its copies without close-on-exec, so 1 and 2 survive the exec while the O_CLOEXEC
  // pipe ends close.
  if (::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) Fail(errFd, "fault run: dup2\n");
  ::execv(argv[0], argv);
  Fail(2, "fault run: exec\n");
}

void Drain(int fd, std::string& into, bool& open) {
  std::array<char, 4096> buffer;
  // One read per call, made only after poll reports the descriptor, so it does not block. An
  // interrupted read leaves the stream open for the next round.
  ssize_t n = ::read(fd, buffer.data(), buffer.size());
  if (n > 0) {
    into.append(buffer.data(), static_cast<size_t>(n));
  } else if (n == 0 || errno != EINTR) {
    open = false;
  }
}

}  // namespace

int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
}

pid_t Spawn(const Launch& launch, int outFd, int errFd) {
  // Built before the fork, since allocating in the child is not async-signal-safe. The pointers
  // borrow launch's strings.
  std::vector<char*> argv;
  for (const std::string& word : launch.argv)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const std::string dir = launch.dir.string();
  pid_t pid = ::fork();
  if (pid == 0) BecomeProgram(launch, dir, argv.data(), outFd, errFd);
  return pid;
}

Outcome RunToEnd(const Launch& launch) {
  Outcome outcome;
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return outcome;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return outcome;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(launch.timeoutSeconds);
  // The parent closes its write ends right after this, or the reads would never see end of file.
  pid_t pid = Spawn(launch, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  bool outOpen = true, errOpen = true;
  while (pid > 0 && (outOpen || errOpen)) {
    // poll skips a negative descriptor and clears its revents, so a finished stream is not drained
    // again.
    pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
    // The 100 ms wait lets the deadline be checked even while the program prints nothing.
    if (::poll(fds, 2, 100) > 0) {
      if (fds[0].revents) Drain(out[0], outcome.out, outOpen);
      if (fds[1].revents) Drain(err[0], outcome.err, errOpen);
    }
    if (std::chrono::steady_clock::now() > deadline) ::kill(pid, SIGKILL);
  }
  ::close(out[0]);
  ::close(err[0]);
  int raw = 0;
  // After a failed fork the loop and this wait are skipped, and status stays -1.
  if (pid > 0 && ::waitpid(pid, &raw, 0) == pid) outcome.status = StatusOf(raw);
  return outcome;
}

}  // namespace tarvel
