#include "app/OwnPalettes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace app {

void OwnPalettes::Before(QObject* receiver, const QEvent& event) {
  if (event.type() != QEvent::ThemeChange || !receiver->isWidgetType()) return;
  auto* control = static_cast<QWidget*>(receiver);
  if (atThemeChange_.empty()) {
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { atThemeChange_.clear(); });
  }
  atThemeChange_[receiver] = {control, control->palette(), control->testAttribute(Qt::WA_SetPalette)};
}

void OwnPalettes::After(QObject* receiver, const QEvent& event) {
  if (event.type() != QEvent::PaletteChange) return;
  const auto found = atThemeChange_.find(receiver);
  if (found == atThemeChange_.end()) return;
  const Own own = found->second;
  atThemeChange_.erase(found);
  if (own.control.isNull()) return;
  // Its own roles over the new palette of the application and its parent; none: all of theirs.
  own.control->setPalette(own.set ? own.palette : QPalette());
}

}  // namespace app
