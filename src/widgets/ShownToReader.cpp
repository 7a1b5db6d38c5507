#include "widgets/ShownToReader.h"

#include <QWidget>

namespace widgets {

// Null and non-widget objects count as shown; a widget counts only while isVisible.
bool ShownToReader(const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget == nullptr || widget->isVisible();
}

}  // namespace widgets
