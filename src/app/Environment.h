// What the program needs of its process before the application object is
// made. Qt ends the process when it finds no platform to show windows on, so
// this is checked first.
#pragma once

namespace app {

// Lets a write to a closed stderr or pipe fail quietly instead of ending the
// program, and makes sure the windows can be shown. Returns false, having said
// why in one line on stderr, when the program has nowhere to show its windows.
bool PrepareEnvironment();

enum class DisplayProblem {
  None,
  // None of the platforms Qt will try can start: no X display opens, no
  // Wayland compositor answers, or no plugin of the name is installed.
  NoDisplay,
  // Qt would use an X screen of fewer colours than it can draw in (it draws
  // nothing on 8-bit colour).
  TooFewColours,
};

struct DisplayCheck {
  DisplayProblem problem = DisplayProblem::None;
  // Bits per pixel of the X screen Qt would use; 0 when it uses none.
  int colourDepth = 0;
};

// Goes through Qt's platforms in Qt's order until one can start. An X display
// that opens stays open until ReleaseDisplayCheck.
DisplayCheck CheckDisplay();

// Closes the connection the display check opened; call it once the
// application object has made its own.
void ReleaseDisplayCheck();

}  // namespace app
