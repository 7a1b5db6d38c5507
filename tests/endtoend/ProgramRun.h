// The built program run as a separate process in a folder of the test's
// choosing, on a given X display, with its stderr captured.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ProgramRun {
 public:
  // Environment variables set for the program after the display and platform
  // (xcb); an empty value removes the variable.
  using Environment = std::vector<std::pair<std::string, std::string>>;

  ProgramRun(const std::string& executable, const std::string& workingDirectory, const std::string& display,
             const Environment& environment = {}, const std::vector<std::string>& arguments = {});
  // Kills the program if it still runs.
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  pid_t Pid() const { return pid_; }

  // Reads stderr until done(what was read) holds, or the program ends, or the
  // time is up; returns everything read so far.
  const std::string& WaitForStderr(const std::function<bool(const std::string&)>& done,
                                   std::chrono::milliseconds timeout);
  // Everything read so far.
  const std::string& Stderr() const { return stderrText_; }
  // The exit code once the program has ended within the time; nothing if it
  // still runs or ended by a signal.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // The processor time (user and system) the program used; known once it has ended.
  std::chrono::microseconds CpuTime() const { return cpuTime_; }
  // The most memory the program held at once, in KiB; known once it has ended.
  long PeakMemoryKib() const { return peakMemoryKib_; }
  // Stops reading stderr: the program's writes to it then find the pipe closed.
  void CloseStderr();

 private:
  bool ReadAvailable(int timeoutMs);

  pid_t pid_ = -1;
  int stderr_ = -1;
  std::string stderrText_;
  std::optional<int> status_;
  std::chrono::microseconds cpuTime_{0};
  long peakMemoryKib_ = 0;
};
