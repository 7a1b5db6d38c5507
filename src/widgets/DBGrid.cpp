#include "widgets/DBGrid.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "core/HandlerGuard.h"
#include "widgets/CtrlTab.h"
#include "widgets/DataGridModel.h"
#include "widgets/FocusFrame.h"

namespace widgets {
namespace {

// Draws a cell as the grid's own cells look: the row's highlight when selected,
// the text two pixels in from the left edge, one line, cut off at the cell's
// right edge. Drawn here rather than by the style, whose item views lay every
// text out twice (once to measure it), several times the cost of a repaint.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    constexpr int kTextLeft = 2;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->save();
    if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    // Only what can show is laid out: a character that shows takes a pixel at least.
    const QRect textRect = option.rect.adjusted(kTextLeft, 0, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data().toString().left(std::max(textRect.width(), 0)));
    painter->restore();
  }
};

}  // namespace

TDBGrid::TDBGrid(const QString& name, QWidget* parent) : QTableView(parent) {
  setObjectName(name);
  // The current row looks the same with and without the focus (below); the frame tells them apart.
  FocusFrame::Attach(*this);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setShowGrid(false);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setItemDelegate(new CellDelegate(this));
  setCornerButtonEnabled(false);

  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  KeepHighlightWithoutFocus();
  FitRowHeight();
}

void TDBGrid::SetDataModel(DataGridModel* model) {
  if (dataModel_ != nullptr) disconnect(dataModel_, nullptr, this, nullptr);
  dataModel_ = model;
  setModel(model);
  if (model == nullptr) return;
  connect(model, &DataGridModel::CurrentRowChanged, this, &TDBGrid::ShowCurrentRow);
  ShowCurrentRow(model->CurrentRow());
}

void TDBGrid::ShowCurrentRow(int row) {
  if (row < 0) return;
  const QModelIndex target = model()->index(row, 0);
  if (target != currentIndex()) setCurrentIndex(target);
  scrollTo(target);
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // Qt 6.4's QTableView announces the new cell as focused even while the keyboard
  // is elsewhere (a search moves the cursor from the search box), so it is passed over.
  QAbstractItemView::currentChanged(current, previous);
  if (hasFocus()) Announce(current, QAccessible::Focus);
  // Reached through the selection model's signal; moving the table runs the program's handlers.
  if (dataModel_ != nullptr && current.isValid()) core::CallGuarded([&] { dataModel_->SetCurrentRow(current.row()); });
}

QItemSelectionModel::SelectionFlags TDBGrid::selectionCommand(const QModelIndex& index, const QEvent*) const {
  // A click below the last row or a Ctrl+click would deselect the current
  // row, which the table still stands on: the selection only ever moves.
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

QModelIndex TDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const int rows = model() != nullptr ? model()->rowCount() : 0;
  if (rows == 0) return {};
  const int current = std::max(currentIndex().row(), 0);
  switch (action) {
    // One column: the next cell is the next row, and there is nothing beyond the ends.
    case MoveNext:
      return model()->index(std::min(current + 1, rows - 1), 0);
    case MovePrevious:
      return model()->index(std::max(current - 1, 0), 0);
    case MoveHome:
      return model()->index(0, 0);
    case MoveEnd:
      return model()->index(rows - 1, 0);
    default:
      return QTableView::moveCursor(action, modifiers);
  }
}

bool TDBGrid::focusNextPrevChild(bool next) {
  // Tab never leaves the grid.
  const QModelIndex target = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
  if (target.isValid()) setCurrentIndex(target);
  return true;
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Tab is not a step: it goes on to the window, which moves the focus on.
  if (CtrlTabDirection(*event)) {
    event->ignore();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TDBGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  // Qt 6.4's QTableView numbers the cells as if its title were a row of them,
  // one row off the grid's interface, and names rows a search has taken away.
  QAbstractItemView::selectionChanged(selected, deselected);
  if (!deselected.isEmpty()) Announce(deselected.indexes().value(0), QAccessible::SelectionRemove);
  if (!selected.isEmpty()) Announce(selected.indexes().value(0), QAccessible::SelectionAdd);
}

void TDBGrid::Announce(const QModelIndex& cell, QAccessible::Event what) {
  if (!QAccessible::isActive() || !cell.isValid()) return;
  // The cell's place among the grid's children is the grid's interface's to tell.
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
  QAccessibleTableInterface* table = grid != nullptr ? grid->tableInterface() : nullptr;
  if (table == nullptr) return;
  const int child = grid->indexOfChild(table->cellAt(cell.row(), cell.column()));
  if (child < 0) return;
  QAccessibleEvent event(this, what);
  event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

void TDBGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitRowHeight();
  // The scheme changed: the highlight kept for the unfocused grid is the old one.
  if (event->type() == QEvent::PaletteChange) KeepHighlightWithoutFocus();
}

void TDBGrid::KeepHighlightWithoutFocus() {
  QPalette colours = palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  }
  // Set only when it changes anything, as setting it raises this event again.
  if (colours != palette()) setPalette(colours);
}

void TDBGrid::FitRowHeight() {
  const int height = QFontMetrics(font()).height() + 3;
  verticalHeader()->setDefaultSectionSize(height);
  horizontalHeader()->setFixedHeight(QFontMetrics(horizontalHeader()->font()).height() + 6);
}

}  // namespace widgets
