// The drop-down list of a lookup control: a pop-up window over the control's
// rows that moves the rows' table cursor as the user points or steps, and
// highlights every row whose key equals the control's key value.
//
// The list never takes the keyboard's focus from its owner, yet holds the
// keyboard while open; so, as Qt's item views do for their current item, it
// tells a reader that the focus is on the current row when it opens and as
// the row moves, that rows were (un)highlighted, and that the focus is back on
// the focus widget when it closes.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

#include "widgets/LookupRows.h"

class QScrollBar;

namespace widgets {

class LookupPopup : public QWidget {
  Q_OBJECT

 public:
  // Rows the list shows at once; Page Up and Page Down move one less.
  static constexpr int kDropDownCount = 8;

  LookupPopup(const LookupRows& rows, QWidget* owner);

  // Shows the list as wide as the anchor, directly below it or above it when
  // the screen has no room below, and always within the screen.
  void DropDownAt(const QWidget& anchor);

  void SetKeyValue(std::string key);
  // The rows or the current row changed: scrolls the current row into view.
  void RowsChanged();

  int RowHeight() const;
  int TopRow() const;

  // The rows shown, and how a row stands in the list: where it is drawn
  // (empty while scrolled out of view) and whether its key is highlighted.
  const LookupRows& Rows() const { return rows_; }
  QRect RowRect(int row) const;
  bool RowHighlighted(int row) const { return rows_.KeyMatches(row, keyValue_); }

 signals:
  // Text typed while the list is open, and Backspace; the owner searches.
  void typed(const QString& text);
  void erased();
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int RowsWidth() const;
  int RowAtY(int y) const;
  void ScrollToCurrent();
  void UpdateScrollBar();
  // The focus on the current row (on the list while it has none).
  void AnnounceCurrent();

  const LookupRows& rows_;
  std::string keyValue_;
  QScrollBar* scrollBar_;
  bool dragging_ = false;
};

}  // namespace widgets
