#include "app/Environment.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

// The check's connection, held until Qt has opened its own (see X11DisplayMissing).
xcb_connection_t* heldConnection = nullptr;

}  // namespace

bool X11DisplayMissing() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (platform != nullptr && *platform != '\0') {
    // xcb alone, with or without options ("xcb:nomitshm"); a list such as
    // "xcb;wayland" lets Qt try the next platform, so it is left to Qt.
    const std::string_view named(platform);
    if (named.substr(0, named.find(':')) != "xcb") return false;
  } else if (wayland != nullptr && *wayland != '\0') {
    return false;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return true;
  }
  // Held until Qt has connected: an X server resets when its last client
  // leaves, and Qt's own connection, made next, would meet the reset.
  ReleaseDisplayCheck();
  heldConnection = connection;
  return false;
}

void ReleaseDisplayCheck() {
  if (heldConnection != nullptr) xcb_disconnect(heldConnection);
  heldConnection = nullptr;
}

bool PrepareEnvironment() {
  std::signal(SIGPIPE, SIG_IGN);
  if (!X11DisplayMissing()) return true;
  std::fputs("Quorvel needs a desktop session: no X11 or Wayland display could be opened.\n", stderr);
  return false;
}

}  // namespace app
