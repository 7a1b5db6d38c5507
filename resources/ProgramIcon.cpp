#include "resources/ProgramIcon.h"

#include <QtGlobal>

// The compiled resource lives in a static library; naming its initialiser
// here makes the linker keep it. Q_INIT_RESOURCE must be used outside any
// namespace.
static void RegisterIconResource() { Q_INIT_RESOURCE(quorvel); }

namespace resources {

QPixmap ProgramIcon() {
  static const bool registered = (RegisterIconResource(), true);
  Q_UNUSED(registered);
  return QPixmap(QStringLiteral(":/quorvel.xpm"));
}

}  // namespace resources
