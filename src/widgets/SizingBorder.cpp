/*
 * Frames a frameless window with four child strips that draw the border and turn presses into
 * resizes. The border's event filter places the strips again whenever the window resizes or shows,
 * and raises them over its other children. Each strip finds the edges under the pointer in window
 * coordinates, so the ends of the top and bottom strips also resize sideways. A press asks the
 * window system to resize first; only when it refuses does the strip set the window's geometry
 * itself on each move until release.
 */
#include "widgets/SizingBorder.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace widgets {
namespace {

constexpr int kWidth = SizingBorder::kWidth;

// Example for a 200x100 window: (10, 2) gives Top and Left, since x lies within kCornerReach of
// the left; (100, 2) gives Top only.
Qt::Edges EdgesAt(const QPoint& at, const QSize& window) {
  constexpr int reach = SizingBorder::kCornerReach;
  Qt::Edges edges;
  if (at.x() < kWidth) edges |= Qt::LeftEdge;
  if (at.x() >= window.width() - kWidth) edges |= Qt::RightEdge;
  if (at.y() < kWidth) edges |= Qt::TopEdge;
  if (at.y() >= window.height() - kWidth) edges |= Qt::BottomEdge;
  if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
    if (at.x() < reach) edges |= Qt::LeftEdge;
    if (at.x() >= window.width() - reach) edges |= Qt::RightEdge;
  }
  if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
    if (at.y() < reach) edges |= Qt::TopEdge;
    if (at.y() >= window.height() - reach) edges |= Qt::BottomEdge;
  }
  return edges;
}

Qt::CursorShape CursorFor(Qt::Edges edges) {
  // Diagonal cursors only for the four exact corner pairs; anything else with a side edge is
  // horizontal, the rest vertical.
  if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge)) return Qt::SizeFDiagCursor;
  if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge)) return Qt::SizeBDiagCursor;
  if (edges & (Qt::LeftEdge | Qt::RightEdge)) return Qt::SizeHorCursor;
  return Qt::SizeVerCursor;
}

// The window's geometry when the given edges are dragged by distance.
QRect Resized(QRect geometry, Qt::Edges edges, QPoint distance, QSize minimum) {
  // Each dragged side moves by the pointer's distance but stops where the window would fall below
  // its minimum, the opposite side staying put. Example: left 100, right 299, minimum width 50,
  // left dragged by +180: min(280, 250) = 250.
  if (edges & Qt::LeftEdge)
    geometry.setLeft(std::min(geometry.left() + distance.x(), geometry.right() + 1 - minimum.width()));
  if (edges & Qt::RightEdge)
    geometry.setRight(std::max(geometry.right() + distance.x(), geometry.left() + minimum.width() - 1));
  if (edges & Qt::TopEdge)
    geometry.setTop(std::min(geometry.top() + distance.y(), geometry.bottom() + 1 - minimum.height()));
  if (edges & Qt::BottomEdge) {
    geometry.setBottom(std::max(geometry.bottom() + distance.y(), geometry.top() + minimum.height() - 1));
  }
  return geometry;
}

// One side of the frame. Each strip draws the whole frame and shows its part.
class BorderStrip : public QWidget {
 public:
  explicit BorderStrip(QWidget* window) : QWidget(window) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The button colour first, under the frame's lines.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Translating by the strip's offset draws the whole frame in window coordinates, clipped to
    // this strip, so the four parts join as one panel.
    painter.translate(-pos());
    qDrawWinPanel(&painter, parentWidget()->rect(), palette(), false);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    QWidget* window = parentWidget();
    if (resizingByHand_) {
      // The distance is applied to the geometry saved at the press, so each move sets the size
      // afresh instead of adding to the last one.
      const QPoint distance = event->globalPosition().toPoint() - pressGlobal_;
      // The minimum never drops below twice the border, which keeps room for the strips.
      const QSize minimum = window->minimumSize().expandedTo(QSize(2 * kWidth, 2 * kWidth));
      window->setGeometry(Resized(pressGeometry_, edges_, distance, minimum));
      return;
    }
    // A maximized window shows the usual cursor, and mousePressEvent ignores presses on it.
    if (window->isMaximized()) {
      unsetCursor();
    } else {
      setCursor(CursorFor(EdgesAt(mapToParent(event->position().toPoint()), window->size())));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    QWidget* window = parentWidget();
    if (event->button() != Qt::LeftButton || window->isMaximized()) return;
    edges_ = EdgesAt(mapToParent(event->position().toPoint()), window->size());
    QWindow* handle = window->windowHandle();
    // When the window system takes the resize it drives the drag, and resizingByHand_ stays false.
    if (handle != nullptr && handle->startSystemResize(edges_)) return;
    // No window system help (as without a window manager): resize by hand.
    resizingByHand_ = true;
    pressGlobal_ = event->globalPosition().toPoint();
    pressGeometry_ = window->geometry();
  }

  // Any release ends a resize by hand.
  void mouseReleaseEvent(QMouseEvent*) override { resizingByHand_ = false; }

 private:
  bool resizingByHand_ = false;
  Qt::Edges edges_;
  QPoint pressGlobal_;
  QRect pressGeometry_;
};

}  // namespace

// BorderStrip is private to this file, so the cast is the test.
bool SizingBorder::IsStrip(const QWidget& widget) { return dynamic_cast<const BorderStrip*>(&widget) != nullptr; }

SizingBorder::SizingBorder(QWidget* window)
    : QObject(window),
      window_(window),
      strips_{new BorderStrip(window), new BorderStrip(window), new BorderStrip(window), new BorderStrip(window)} {
  // The contents margins keep layouts clear of the border.
  window_->setContentsMargins(kWidth, kWidth, kWidth, kWidth);
  window_->installEventFilter(this);
  // Placed once now for a window already sized before the border existed.
  PlaceStrips();
}

bool SizingBorder::eventFilter(QObject* watched, QEvent* event) {
  // Returns the base result, so the window still gets every event.
  if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) PlaceStrips();
  return QObject::eventFilter(watched, event);
}

void SizingBorder::PlaceStrips() {
  const int width = window_->width();
  const int height = window_->height();
  // The top and bottom strips span the full width and own the corners; the side strips fill only
  // the height between them.
  strips_[0]->setGeometry(0, 0, width, kWidth);
  strips_[1]->setGeometry(0, height - kWidth, width, kWidth);
  strips_[2]->setGeometry(0, kWidth, kWidth, height - 2 * kWidth);
  strips_[3]->setGeometry(width - kWidth, kWidth, kWidth, height - 2 * kWidth);
  // Above whatever the window placed since: the frame is drawn last.
  for (QWidget* strip : strips_) strip->raise();
}

}  // namespace widgets
