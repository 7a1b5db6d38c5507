// What the program needs of its process before the application object is
// made. Qt ends the process when it finds no platform to show windows on, so
// this is checked first.
#pragma once

#include <chrono>
#include <string>

namespace app {

// Lets a write to a closed stderr or pipe fail quietly instead of ending the
// program, and makes sure the windows can be shown. Returns false, having said
// why in one line on stderr, when the program has nowhere to show its windows
// or QT_SCALE_FACTOR would keep Qt from showing them.
bool PrepareEnvironment();

enum class DisplayProblem {
  None,
  // None of the platforms Qt will try can start: no X display opens, no
  // Wayland compositor answers, or no plugin of the name is installed.
  NoDisplay,
  // The display Qt would use took the connection but did not answer in time
  // (a stalled forwarded connection): Qt would wait for it forever.
  NoAnswer,
  // Qt would use an X screen of fewer colours than it can draw in (it draws
  // nothing on 8-bit colour).
  TooFewColours,
};

struct DisplayCheck {
  DisplayProblem problem = DisplayProblem::None;
  // Bits per pixel of the X screen Qt would use; 0 when it uses none.
  int colourDepth = 0;
  // What did not answer, as the message names it; empty when all answered.
  std::string silentDisplay;
};

// How long a display is given to answer the check; a real one answers in
// milliseconds, even over a slow forwarded connection.
inline constexpr std::chrono::seconds kDisplayAnswerTime{5};

// Goes through Qt's platforms in Qt's order until one can start. An X display
// that opens stays open until ReleaseDisplayCheck (PrepareEnvironment closes it
// at once where resources are scarce).
DisplayCheck CheckDisplay(std::chrono::milliseconds answerTime = kDisplayAnswerTime);

// Closes the connection the display check opened; call it once the
// application object has made its own.
void ReleaseDisplayCheck();

// Whether the process runs under a limit on its memory or on its descriptors
// tight enough that a bare Qt window may just fit: the program's own start-up
// steps then take nothing more (the display check's connection is closed
// before Qt opens its own, fontconfig is set up on the main thread).
bool ResourcesScarce();

// Whether threads can still be started once the application object is made.
// Qt 6.4 reads the X display's events on a thread of its own; where that
// thread cannot start (a memory limit), Qt says only "Thread creation error"
// and runs on with no window. Returns false, having said so on stderr, when a
// thread cannot start; asks only where resources are scarce.
bool ThreadsStart();

}  // namespace app
