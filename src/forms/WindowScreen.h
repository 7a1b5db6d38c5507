// The screen a window appears on. On a display of several X screens (":0.1")
// each screen is a desktop of its own, all with their origin at 0,0; Qt takes a
// window not yet made for one on the first screen that holds its place, which
// is the display's first, not the one the program was started on.
#pragma once

class QScreen;
class QWidget;

namespace forms {

// Puts a window not yet shown on its screen: its owner's, or the display's
// default one (Qt's primary screen) for a window without an owner. Qt then
// makes it there, and window.screen() names it from now on. Qt 6.4 (xcb), on a
// display of several X screens each with its origin at 0,0, takes a window not
// yet made for one on the display's first screen, not the program's own.
void PinToScreen(QWidget& window);

// The screen the window is on: where it was pinned, made or moved to.
QScreen* ScreenOf(const QWidget& window);

}  // namespace forms
