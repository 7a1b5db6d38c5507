#include "forms/DesktopBound.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/HandlerGuard.h"
#include "forms/WindowScreen.h"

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
    const QScreen* screen = ScreenOf(window_);
    if (screen == nullptr) return;
    const QSize desktop = screen->virtualSize();
    const QSize largest = largest_.boundedTo(desktop);
    // What the desktop takes away now is given back once it allows it again.
    if (const QSize now = window_.size(); now != now.boundedTo(largest)) taken_ = taken_.expandedTo(now);
    window_.setMinimumSize(least_.boundedTo(desktop));
    window_.setMaximumSize(largest);
    if (taken_.isEmpty()) return;
    const QSize back = taken_.boundedTo(largest);
    if (back == taken_) taken_ = QSize();
    if (back != back.boundedTo(window_.size())) window_.resize(window_.size().expandedTo(back));
  }

  QWidget& window_;
  const QSize least_;
  const QSize largest_;
  QSize taken_;  // the size the window had before the desktop cut it; empty while uncut
};

}  // namespace

void BoundToDesktop(QWidget& window, QSize least, QSize largest) { new DesktopBound(window, least, largest); }

}  // namespace forms
