#include "resources/ProgramIcon.h"

// Compiled in as XPM data, read by Qt's own XPM reader: no image plugins are
// looked up for it.
#include "resources/quorvel.xpm"

namespace resources {

QPixmap ProgramIcon() { return QPixmap(quorvel); }

}  // namespace resources
