/*
 * Runs a program as a child process with its stderr piped back and its stdout sent to /dev/null,
 * then lets a test read that stderr and wait for the exit. The constructor forks and execs,
 * keeping the pipe's read end in stderr_. ReadAvailable is the only reader: WaitForStderr and
 * WaitForExit both go through it, and it closes the descriptor at end of file. WaitForExit fills
 * in the status, processor time and peak memory once wait4 reaps the child, and the destructor
 * kills and reaps a child not yet reaped.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

ProgramRun::ProgramRun(const std::string& executable, const std::string& workingDirectory, const std::string& display,
                       const Environment& environment, const std::vector<std::string>& arguments) {
  // The argument vector points into the caller's strings and is built before fork; execv needs the
  // closing null.
  std::vector<char*> argv{const_cast<char*>(executable.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  // On failure pid_ and stderr_ stay -1, so every wait returns at once and the destructor does
  // nothing.
  if (pipe(pipeFds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], STDERR_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    // Nothing of the test's own, so that a limit on descriptors leaves the program what it says.
    close_range(STDERR_FILENO + 1, ~0U, 0);
    // 126 for a failed chdir and 127 for a failed exec reach WaitForExit as ordinary exit codes.
    if (chdir(workingDirectory.c_str()) != 0) _exit(126);
    // The tests run with the offscreen platform; the program gets a real screen.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", display.c_str(), 1);
    for (const auto& [name, value] : environment) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  // With the parent's write end closed, end of file comes once the child side closes its copies.
  close(pipeFds[1]);
  stderr_ = pipeFds[0];
}

ProgramRun::~ProgramRun() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (stderr_ >= 0) close(stderr_);
}

void ProgramRun::CloseStderr() {
  if (stderr_ >= 0) close(stderr_);
  stderr_ = -1;
}

bool ProgramRun::ReadAvailable(int timeoutMs) {
  pollfd wait{stderr_, POLLIN, 0};
  if (stderr_ < 0 || poll(&wait, 1, timeoutMs) <= 0) return false;
  char buffer[4096];
  const ssize_t length = read(stderr_, buffer, sizeof buffer);
  // Zero is end of file; closing makes every later call return false at once.
  if (length <= 0) {
    close(stderr_);
    stderr_ = -1;
    return false;
  }
  stderrText_.append(buffer, static_cast<std::size_t>(length));
  return true;
}

const std::string& ProgramRun::WaitForStderr(const std::function<bool(const std::string&)>& done,
                                             std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done(stderrText_) && stderr_ >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    ReadAvailable(static_cast<int>(left.count()));
  }
  return stderrText_;
}

std::optional<int> ProgramRun::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_ && pid_ > 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
      status_ = status;
      const auto micros = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
      };
      cpuTime_ = micros(usage.ru_utime) + micros(usage.ru_stime);
      peakMemoryKib_ = usage.ru_maxrss;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    // Reading while waiting keeps a full pipe from blocking the child; the sleep only happens when
    // nothing came in.
    if (!ReadAvailable(20)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  while (ReadAvailable(0)) {
  }
  // An end by a signal gives nothing, like a program still running.
  if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
  return WEXITSTATUS(*status_);
}
