// What the program needs of its process before the application object is
// made. Plain C++, no Qt: Qt ends the process when it finds no display.
#pragma once

namespace app {

// Lets a write to a closed stderr or pipe fail quietly instead of ending the
// program, and makes sure a display can be opened. Returns false, having said
// so in one line on stderr, when the program has nowhere to show its windows.
bool PrepareEnvironment();

// Whether Qt's platform, as the environment chooses it, is X11 (QT_QPA_PLATFORM
// "xcb", or unset outside a Wayland session) and no X display can be opened.
// A display that opens stays open until ReleaseDisplayCheck.
bool X11DisplayMissing();

// Closes the connection the display check opened; call it once the
// application object has made its own.
void ReleaseDisplayCheck();

}  // namespace app
