#include "app/Environment.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "app/QtPlatforms.h"

namespace app {
namespace {

// The check's connection, held until Qt has opened its own (see CheckDisplay).
xcb_connection_t* heldConnection = nullptr;

// The fewest bits a pixel of the screen may have: Qt draws in 15, 16, 24 and
// 30 or 32 bits, not in 8-bit colour.
constexpr int kLeastColourDepth = 15;

// The colour depth of the X display's screen, or 0 when the display does not open.
int OpenXDisplay() {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return 0;
  }
  int depth = 0;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
    if (i == screenNumber) depth = screens.data->root_depth;
  }
  // Held until Qt has connected: an X server resets when its last client
  // leaves, and Qt's own connection, made next, would meet the reset.
  ReleaseDisplayCheck();
  heldConnection = connection;
  return depth;
}

}  // namespace

DisplayCheck CheckDisplay() {
  for (const std::string& platform : PlatformsToTry()) {
    if (platform == "xcb") {
      const int depth = OpenXDisplay();
      if (depth == 0) continue;
      // Qt takes the display that opens, whatever its colours.
      return {depth >= kLeastColourDepth ? DisplayProblem::None : DisplayProblem::TooFewColours, depth};
    }
    if (platform.starts_with("wayland") && !WaylandCompositorReachable()) continue;
    if (PlatformPluginInstalled(platform)) return {};
  }
  return {DisplayProblem::NoDisplay, 0};
}

void ReleaseDisplayCheck() {
  if (heldConnection != nullptr) xcb_disconnect(heldConnection);
  heldConnection = nullptr;
}

bool PrepareEnvironment() {
  std::signal(SIGPIPE, SIG_IGN);
  const DisplayCheck display = CheckDisplay();
  switch (display.problem) {
    case DisplayProblem::None:
      return true;
    case DisplayProblem::NoDisplay:
      std::fputs("Quorvel needs a desktop session: no X11 or Wayland display could be opened.\n", stderr);
      return false;
    case DisplayProblem::TooFewColours:
      std::fprintf(stderr, "Quorvel needs a screen of at least %d-bit colour: this X display has %d-bit colour.\n",
                   kLeastColourDepth, display.colourDepth);
      return false;
  }
  return false;
}

}  // namespace app
