// A virtual X screen (Xvfb) for running the program as a user would, and the
// little the tests need of its windows: find them, read them, close them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

struct XWindowInfo {
  unsigned long id = 0;
  std::string title;
  int width = 0;
  int height = 0;
};

class XScreen {
 public:
  // Starts Xvfb on a free display, a 1280 x 1024 screen of the colour depth
  // given; Running() tells whether that worked.
  explicit XScreen(int depth = 24);
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  bool Running() const { return display_ != nullptr; }
  // ":N", for the DISPLAY of a program started on this screen.
  const std::string& DisplayName() const { return name_; }

  // The mapped top-level windows that the process owns.
  std::vector<XWindowInfo> WindowsOf(pid_t pid);
  // Waits until one of the process's windows satisfies the test.
  template <class Test>
  std::optional<XWindowInfo> WaitForWindow(pid_t pid, Test test, std::chrono::milliseconds timeout);

  // Asks the window to close, as a window manager's close button does.
  void Close(const XWindowInfo& window);

 private:
  pid_t server_ = -1;
  std::string name_;
  _XDisplay* display_ = nullptr;
};

void SleepBriefly();

template <class Test>
std::optional<XWindowInfo> XScreen::WaitForWindow(pid_t pid, Test test, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    for (const XWindowInfo& window : WindowsOf(pid)) {
      if (test(window)) return window;
    }
    SleepBriefly();
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}
