// The program's icon: the picture the windows, the about box and the desktop
// entry show.
#pragma once

#include <QPixmap>

namespace resources {

// 32 by 32 pixels, transparent around the bag. Needs a QGuiApplication.
QPixmap ProgramIcon();

}  // namespace resources
