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

// Puts a top-level window, frame included, there on its screen.
void CentreOnScreen(QWidget& window);

}  // namespace forms
