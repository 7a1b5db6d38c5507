#include "forms/ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace forms {

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  QRect placed = window.frameGeometry();
  placed.moveCenter(area.center());
  // A window larger than the screen keeps its top-left corner (its menus and
  // title bar) on it; what does not fit hangs off the right and bottom.
  window.move(std::max(placed.left(), area.left()), std::max(placed.top(), area.top()));
}

}  // namespace forms
