// Which of Qt's platforms the environment makes Qt try, and what each needs
// to run, worked out before the application object is made: Qt ends the
// process when none of them can start. Qt keeps these rules to itself; they
// are Qt 6.4's (docs/qt-workarounds.md).
#pragma once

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

// Whether a Wayland compositor accepts a connection at the socket
// libwayland would use (WAYLAND_DISPLAY, under XDG_RUNTIME_DIR unless absolute).
bool WaylandCompositorReachable();

}  // namespace app
