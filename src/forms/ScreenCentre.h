#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace forms {

// Where a window's frame of the given size stands when centred on a screen: in
// the middle of the whole screen, moved into the work area (the screen less
// its panels) only where the middle would cut it. One larger than the work
// area keeps its top-left corner on it.
QPoint CentredPosition(const QSize& frame, const QRect& screen, const QRect& workArea);

// Puts a top-level window, frame included, there on its screen. Called before
// the window is first shown: Qt 6.4 makes the native window where the widget then
// stands, and under a window manager it misses a move made between making the
// window and mapping it, believing the window where it was made (menus and
// lists then open there, and a drag of the title bar starts from there).
void CentreOnScreen(QWidget& window);

}  // namespace forms
