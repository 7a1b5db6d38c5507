#include "forms/ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect placed = window.frameGeometry();
  placed.moveCenter(screen->availableGeometry().center());
  window.move(placed.topLeft());
}

}  // namespace forms
