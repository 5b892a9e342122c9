/*
 * Starts child programs by fork and exec and reports how they ended. Everything that allocates
 * memory, such as the argument and environment arrays, is prepared in the parent; the child then
 * only makes system calls until the new program replaces it. A full run collects both outputs
 * through pipes until they close and then reaps the child, while a child merely spawned is left
 * for the caller to wait for or kill.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

namespace tarvel {

namespace {

// The test's environment with the launch's changes, made before the fork:
// building it after would not be async-signal-safe.
std::vector<std::string> Environment(const Launch& launch) {
  // An entry counts as changed when the text before its "=" equals a listed name in full, so
  // setting PATH leaves PATHEXT alone.
  auto changed = [&](std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    auto named = [&](std::string_view other) { return other.substr(0, other.find('=')) == name; };
    return std::any_of(launch.setEnv.begin(), launch.setEnv.end(), named) ||
           std::any_of(launch.unsetEnv.begin(), launch.unsetEnv.end(), named);
  };
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    if (!changed(*entry)) env.emplace_back(*entry);
  }
  env.insert(env.end(), launch.setEnv.begin(), launch.setEnv.end());
  return env;
}

std::vector<char*> Pointers(const std::vector<std::string>& words) {
  std::vector<char*> pointers;
  pointers.reserve(words.size() + 1);
  for (const std::string& word : words)
    pointers.push_back(const_cast<char*>(word.c_str()));
  // execve finds the end of the array by this null. The other pointers borrow from the words,
  // which must outlive them.
  pointers.push_back(nullptr);
  return pointers;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void Fail(int errFd, const char* what) {
  (void)!::write(errFd, what, std::strlen(what));
  ::_exit(127);
}

[[noreturn]] void BecomeProgram(const Launch& launch, const char* dir, char* const* argv,
                                char* const* envp, int outFd, int errFd) {
  if (*dir && ::chdir(dir) != 0) Fail(errFd, "run: chdir\n");
  if (launch.fileSizeLimit) {
    // SIGXFSZ keeps its default action: the program itself must not die of it.
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{*launch.fileSizeLimit, *launch.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) Fail(errFd, "run: setrlimit\n");
  }
  if (launch.memoryLimit) {
    const rlimit limit{*launch.memoryLimit, *launch.memoryLimit};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) Fail(errFd, "run: setrlimit\n");
  }
  // The user id is dropped last, since setgroups and setgid need the privileges that setuid gives
  // up.
  if (launch.asNobody &&
      (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
    Fail(errFd, "run: cannot become the unprivileged user\n");
  }
  // The copies made by dup2 lack the close-on-exec flag, so 1 and 2 stay open in the program while
  // the pipe ends themselves close.
  if (::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) Fail(errFd, "run: dup2\n");
  ::execve(argv[0], argv, envp);
  // Reached only when execve fails, as it does not return on success.
  Fail(2, "run: exec\n");
}

void Drain(int fd, std::string& into, bool& open) {
  std::array<char, 4096> buffer;
  ssize_t n = ::read(fd, buffer.data(), buffer.size());
  if (n > 0) {
    into.append(buffer.data(), static_cast<size_t>(n));
  } else if (n == 0 || errno != EINTR) {
    // End of file or a real error closes the stream for the loop; an interrupted read is simply
    // tried again at the next poll.
    open = false;
  }
}

}  // namespace

int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
}

pid_t Spawn(const Launch& launch, int outFd, int errFd) {
  if (launch.argv.empty()) return -1;
  const std::vector<char*> argv = Pointers(launch.argv);
  const std::vector<std::string> env = Environment(launch);
  const std::vector<char*> envp = Pointers(env);
  const std::string dir = launch.dir.string();
  pid_t pid = ::fork();
  if (pid == 0) BecomeProgram(launch, dir.c_str(), argv.data(), envp.data(), outFd, errFd);
  return pid;
}

RunResult RunToEnd(const Launch& launch) {
  RunResult result;
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return result;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(launch.timeoutSeconds);
  // The parent's write ends are closed straight after this, or the reads below would never meet
  // end of file.
  pid_t pid = Spawn(launch, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  bool outOpen = true, errOpen = true;
  while (pid > 0 && (outOpen || errOpen)) {
    // poll skips a negative descriptor, so a stream that has ended no longer wakes the loop.
    pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
    if (::poll(fds, 2, 100) > 0) {
      // Any event counts, not just POLLIN: a hang-up with no data left must also be read to see
      // the end.
      if (fds[0].revents) Drain(out[0], result.out, outOpen);
      if (fds[1].revents) Drain(err[0], result.err, errOpen);
    }
    // The 100 ms poll limit brings a silent program here too. After the kill the loop still drains
    // what the pipes hold.
    if (std::chrono::steady_clock::now() > deadline) ::kill(pid, SIGKILL);
  }
  ::close(out[0]);
  ::close(err[0]);
  int raw = 0;
  rusage usage{};
  // wait4 reaps the child and gives its own resource usage. A failed fork skips this and leaves
  // the status at -1.
  if (pid > 0 && ::wait4(pid, &raw, 0, &usage) == pid) {
    result.status = StatusOf(raw);
    result.peakKilobytes = usage.ru_maxrss;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

std::optional<int> ExitWithin(pid_t pid, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int raw = 0;
    const pid_t ended = ::waitpid(pid, &raw, WNOHANG);
    if (ended == pid) return StatusOf(raw);
    // waitpid gives 0 while the child runs. A negative result, such as for a child already reaped,
    // also yields none.
    if (ended < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// A child that ended by itself before the signal keeps its own status: one that exited with 3
// gives 3, not 137.
int KillAndReap(pid_t pid) {
  ::kill(pid, SIGKILL);
  int raw = 0;
  return ::waitpid(pid, &raw, 0) == pid ? StatusOf(raw) : -1;
}

}  // namespace tarvel
