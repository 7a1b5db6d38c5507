/*
 * Draws and drives the drop-down list over a LookupRows view. The rows are read from the shared
 * table on every paint, and each click, drag or arrow key moves the table's cursor through rows_;
 * the list keeps no cursor of its own. The scroll bar's value is the top row shown, so TopRow,
 * RowRect and RowAtY all derive from it and from the font's line height. RowsChanged must follow
 * each move of the table, or the scroll position and the reader's focus go stale. Typed text and
 * Backspace go back to the owner as signals, and every hide emits closed.
 */
#include "widgets/LookupPopup.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

#include "codepage/Windows1252.h"
#include "widgets/Colors.h"

namespace widgets {
namespace {

// The one-pixel frame drawn in paintEvent; rows, the scroll bar and hit tests all start inside it.
constexpr int kBorder = 1;
// Gap between a row's edge and its text, on both sides.
constexpr int kTextIndent = 2;

// Tells a reader about the list or, when row is not -1, its item of that row.
void Announce(LookupPopup& list, QAccessible::Event what, int row) {
  QAccessibleEvent event(&list, what);
  if (row >= 0) event.setChild(row);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

LookupPopup::LookupPopup(const LookupRows& rows, QWidget* owner)
    : QWidget(owner, Qt::Popup), rows_(rows), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
  // Where the platform passes on the click that closes a pop-up, a click on
  // the owner's drop-down button would open the list again at once.
  setAttribute(Qt::WA_NoMouseReplay);
  // The list draws in its owner's scheme, as the box it drops from does.
  setAttribute(Qt::WA_WindowPropagation);
  // The bar never takes the focus, so keys stay with keyPressEvent here; it stays hidden until
  // UpdateScrollBar finds more rows than fit.
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->hide();
  // Scrolling only changes TopRow, so a repaint is all it needs; qOverload picks update's form
  // without arguments.
  connect(scrollBar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

// One row per text line of the list's font; kDropDownCount of these plus the frame give the list's
// height in DropDownAt.
int LookupPopup::RowHeight() const { return fontMetrics().height(); }
int LookupPopup::TopRow() const { return scrollBar_->value(); }

QRect LookupPopup::RowRect(int row) const {
  const int line = row - TopRow();
  if (row < 0 || row >= rows_.Count() || line < 0 || line >= kDropDownCount) return {};
  return QRect(kBorder, kBorder + line * RowHeight(), RowsWidth(), RowHeight());
}

int LookupPopup::RowsWidth() const {
  // Rows lose the scroll bar's width only while it shows, so they take the full inner width when
  // all of them fit.
  return width() - 2 * kBorder - (scrollBar_->isVisible() ? scrollBar_->width() : 0);
}

int LookupPopup::RowAtY(int y) const {
  const int offset = y - kBorder;
  // A y on the top frame gives TopRow - 1, and a y below the last row gives a row past the end, so
  // callers check the range. Example: RowHeight 16, y 40, TopRow 3: 39 / 16 = 2, row 5.
  return TopRow() + (offset >= 0 ? offset / RowHeight() : -1);
}

void LookupPopup::DropDownAt(const QWidget& anchor) {
  const QSize size(anchor.width(), kDropDownCount * RowHeight() + 2 * kBorder);
  const QRect screen = anchor.screen()->geometry();
  const QPoint anchorTop = anchor.mapToGlobal(QPoint(0, 0));
  int y = anchorTop.y() + anchor.height();
  // Flips above the anchor only when the list would cross the screen's bottom; screen.bottom() + 1
  // is the first pixel past it.
  if (y + size.height() > screen.bottom() + 1) y = anchorTop.y() - size.height();
  // The max keeps clamp's upper bound at least its lower one; a list taller than the screen then
  // sits at its top.
  y = std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
  const int x = std::clamp(anchorTop.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
  setGeometry(QRect(QPoint(x, y), size));
  // Geometry is set first because UpdateScrollBar places the bar from the new size; scrolling
  // comes before show so the first paint is in place, and the reader hears the current row only
  // once the list is visible.
  UpdateScrollBar();
  ScrollToCurrent();
  show();
  AnnounceCurrent();
}

void LookupPopup::SetKeyValue(std::string key) {
  std::vector<int> unhighlighted;
  std::vector<int> highlighted;
  // Differences are gathered only while shown with a reader listening, and before keyValue_
  // changes, since RowHighlighted reads the old key.
  if (isVisible() && QAccessible::isActive()) {
    for (int row = 0; row < rows_.Count(); ++row) {
      const bool before = RowHighlighted(row);
      if (before != rows_.KeyMatches(row, key)) (before ? unhighlighted : highlighted).push_back(row);
    }
  }
  keyValue_ = std::move(key);
  for (int row : unhighlighted) Announce(*this, QAccessible::SelectionRemove, row);
  for (int row : highlighted) Announce(*this, QAccessible::SelectionAdd, row);
  update();
}

void LookupPopup::RowsChanged() {
  UpdateScrollBar();
  ScrollToCurrent();
  update();
  // A hidden list tells the reader nothing; DropDownAt announces when it opens.
  if (isVisible()) AnnounceCurrent();
}

void LookupPopup::AnnounceCurrent() {
  // In an empty view Current is -1, so the focus is announced on the list itself.
  if (QAccessible::isActive()) Announce(*this, QAccessible::Focus, rows_.Current());
}

void LookupPopup::UpdateScrollBar() {
  const int count = rows_.Count();
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBar_);
  // The bar spans the inner height at the right edge, the same width RowsWidth takes away.
  scrollBar_->setGeometry(width() - kBorder - extent, kBorder, extent, height() - 2 * kBorder);
  // The range counts positions of the top row: 20 rows give 0 to 12; 5 rows give 0 and no bar.
  scrollBar_->setRange(0, std::max(0, count - kDropDownCount));
  scrollBar_->setPageStep(kDropDownCount);
  scrollBar_->setVisible(count > kDropDownCount);
}

// Scrolls the least that brings the current row into view. Example: top 0, current 10: value 10 -
// 8 + 1 = 3, showing rows 3 to 10.
void LookupPopup::ScrollToCurrent() {
  const int current = rows_.Current();
  if (current < 0) return;
  if (current < TopRow()) scrollBar_->setValue(current);
  if (current >= TopRow() + kDropDownCount) scrollBar_->setValue(current - kDropDownCount + 1);
}

void LookupPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), clWindow(palette()));
  painter.setPen(clBlack);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const int count = rows_.Count();
  const int top = TopRow();
  // Lines stop at kDropDownCount or the last row, whichever comes first; lines below stay in the
  // window colour.
  for (int line = 0; line < kDropDownCount && top + line < count; ++line) {
    const int row = top + line;
    const QRect bounds = RowRect(row);
    const bool highlighted = RowHighlighted(row);
    if (highlighted) painter.fillRect(bounds, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    // The display text is taken as Windows-1252 and converted for drawing.
    painter.drawText(bounds.adjusted(kTextIndent, 0, -kTextIndent, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     codepage::FromWindows1252(rows_.DisplayAt(row)));
  }
}

void LookupPopup::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Only the inner area left of the scroll bar counts; the bar is a child widget and gets its own
  // presses.
  const bool onRows =
      at.x() >= kBorder && at.x() < kBorder + RowsWidth() && at.y() >= kBorder && at.y() < height() - kBorder;
  if (!onRows || event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);  // outside: closes the list
    return;
  }
  // The press starts a drag, so its release closes the list; a press below the last row moves
  // nothing but still closes it.
  dragging_ = true;
  const int row = RowAtY(at.y());
  if (row < rows_.Count()) rows_.MoveTo(row);
}

void LookupPopup::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  // A drag that began on the owner's drop-down button picks once it reaches the rows.
  if (!dragging_) dragging_ = rect().contains(at) && at.x() < kBorder + RowsWidth();
  // Nothing to move to in an empty view, which also keeps the clamp below within range.
  if (!dragging_ || rows_.Count() == 0) return;
  // Above or below the list, the drag scrolls it one row per move.
  int row = RowAtY(at.y());
  if (at.y() < kBorder) {
    row = TopRow() - 1;
  } else if (at.y() >= height() - kBorder) {
    row = TopRow() + kDropDownCount;
  } else if (row >= rows_.Count()) {
    return;  // the blank rows below the last
  }
  // Example: with 10 rows shown from row 2, dragging below the list gives 2 + 8 = 10, clamped to
  // the last row, 9.
  rows_.MoveTo(std::clamp(row, 0, rows_.Count() - 1));
}

void LookupPopup::mouseReleaseEvent(QMouseEvent* event) {
  // A drag ends the pick with the table already on the chosen row; a release without one leaves
  // the list open.
  if (dragging_ && event->button() == Qt::LeftButton) {
    hide();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void LookupPopup::keyPressEvent(QKeyEvent* event) {
  const bool alt = event->modifiers() & Qt::AltModifier;
  switch (event->key()) {
    case Qt::Key_Up:
      // Alt+Up and Alt+Down close the list; plain arrows step the table one row.
      alt ? hide() : rows_.StepBy(-1);
      return;
    case Qt::Key_Down:
      alt ? hide() : rows_.StepBy(1);
      return;
    case Qt::Key_PageUp:
      rows_.StepBy(-(kDropDownCount - 1));
      return;
    case Qt::Key_PageDown:
      // Example: from row 0, Page Down goes to row 7, the last line shown.
      rows_.StepBy(kDropDownCount - 1);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      hide();  // nothing to revert: every step already moved the table
      return;
    case Qt::Key_Backspace:
      // The owner keeps the search text, so Backspace and typed letters go to it instead of
      // changing anything here.
      emit erased();
      return;
    default:
      break;
  }
  const QString text = event->text();
  // Only printable text without Ctrl or Alt counts as typing; other keys go to QWidget's handler.
  if (!text.isEmpty() && text.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    emit typed(text);
    return;
  }
  QWidget::keyPressEvent(event);
}

// angleDelta counts eighths of a degree, 120 for a usual notch, so 120 / 40 = 3 rows; the scroll
// bar clamps the value to its range.
void LookupPopup::wheelEvent(QWheelEvent* event) {
  // Three rows per notch of the wheel.
  scrollBar_->setValue(TopRow() - event->angleDelta().y() / 40);
}

void LookupPopup::hideEvent(QHideEvent* event) {
  // Clears the drag so the next opening starts without one.
  dragging_ = false;
  QWidget::hideEvent(event);
  // The keyboard goes back to the active window's focus widget, which never
  // lost the focus to the list; with another program active, nowhere here.
  QWidget* window = QApplication::activeWindow();
  QWidget* focus = window != nullptr ? window->focusWidget() : nullptr;
  if (focus != nullptr && QAccessible::isActive()) {
    QAccessibleEvent back(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&back);
  }
  // Emitted on every hide: by key, by release or by a click outside.
  emit closed();
}

}  // namespace widgets
