#include "forms/ScreenCentre.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "forms/WindowScreen.h"

namespace forms {
namespace {

// Along one side: the middle of the screen, pulled into [low, high) when it
// would reach past either end; the low end wins when the window is too long.
int Centred(int length, int screenStart, int screenLength, int low, int high) {
  const int middle = screenStart + (screenLength - length) / 2;
  return std::max(std::min(middle, high - length), low);
}

}  // namespace

QPoint CentredPosition(const QSize& frame, const QRect& screen, const QRect& workArea) {
  return {Centred(frame.width(), screen.left(), screen.width(), workArea.left(), workArea.left() + workArea.width()),
          Centred(frame.height(), screen.top(), screen.height(), workArea.top(), workArea.top() + workArea.height())};
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return;
  window.move(CentredPosition(window.frameGeometry().size(), screen->geometry(), screen->availableGeometry()));
}

}  // namespace forms
