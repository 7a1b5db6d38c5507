// A window no larger than the desktop its screens form. Without a bound a
// resize from the window system, the sizing frame or a reader, or a huge font
// DPI that scales every pixel, asks for a window of gigabytes.
#pragma once

#include <QSize>

class QWidget;

namespace forms {

// Keeps the window's size between its layout's least and largest, each cut
// to the desktop's size as it is now and whenever screens come, go or change.
// The size a smaller desktop took away comes back as far as a larger one allows.
void BoundToDesktop(QWidget& window, QSize least, QSize largest);

}  // namespace forms
