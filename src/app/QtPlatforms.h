// Which of Qt's platforms the environment makes Qt try, and what each needs
// to run, worked out before the application object is made: Qt ends the
// process when none of them can start. Qt keeps these rules to itself; they
// are Qt 6.4's (docs/qt-workarounds.md).
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The platform names Qt tries, in its order, lower-case and without their
// options ("XCB:nomitshm" gives "xcb"): those of QT_QPA_PLATFORM when it is
// set, else the X display where DISPLAY is set and Wayland in a Wayland
// session, with X last when nothing else is named.
std::vector<std::string> PlatformsToTry();

// Whether a platform plugin answering to the name is installed where Qt
// looks for one.
bool PlatformPluginInstalled(std::string_view name);

enum class DisplayAnswer {
  Answered,
  // Nothing to connect to, or the connection was refused or closed.
  Unreachable,
  // The connection was taken (or left waiting) and no answer came in time, as
  // from a stalled forwarded connection: Qt would wait for it forever.
  Silent,
};

struct CompositorReply {
  DisplayAnswer answer = DisplayAnswer::Unreachable;
  // The socket asked; empty where none was.
  std::string socket;
};

// Whether a Wayland compositor answers a request within the time at the
// socket libwayland would use (WAYLAND_DISPLAY, under XDG_RUNTIME_DIR unless
// absolute). A connection handed down in WAYLAND_SOCKET counts as answered.
CompositorReply AskWaylandCompositor(std::chrono::milliseconds time);

}  // namespace app
