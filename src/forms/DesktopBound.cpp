#include "forms/DesktopBound.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/HandlerGuard.h"

namespace forms {
namespace {

class DesktopBound : public QObject {
 public:
  DesktopBound(QWidget& window, QSize least, QSize largest)
      : QObject(&window), window_(window), least_(least), largest_(largest) {
    window.installEventFilter(this);
    for (QScreen* screen : QGuiApplication::screens()) Follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, core::Guarded(this, &DesktopBound::ScreenAdded));
    connect(qApp, &QGuiApplication::screenRemoved, this, core::Guarded([this] { Apply(); }));
    Apply();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window moved to a screen of another desktop. Qt 6.4 tells a widget
    // only by this event, which it marks as internal.
    if (watched == &window_ && event->type() == QEvent::ScreenChangeInternal) Apply();
    return QObject::eventFilter(watched, event);
  }

 private:
  void ScreenAdded(QScreen* screen) {
    Follow(screen);
    Apply();
  }

  void Follow(QScreen* screen) {
    connect(screen, &QScreen::virtualGeometryChanged, this, core::Guarded([this] { Apply(); }));
  }

  void Apply() {
    const QScreen* screen = window_.screen() != nullptr ? window_.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QSize desktop = screen->virtualSize();
    window_.setMinimumSize(least_.boundedTo(desktop));
    window_.setMaximumSize(largest_.boundedTo(desktop));
  }

  QWidget& window_;
  const QSize least_;
  const QSize largest_;
};

}  // namespace

void BoundToDesktop(QWidget& window, QSize least, QSize largest) { new DesktopBound(window, least, largest); }

}  // namespace forms
