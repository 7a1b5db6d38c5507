/*
 * Presents the grid to a reader as a table whose children are its cells, numbered row by row as
 * row × columns + column. GridAccessible makes a cell's interface the first time cellAt asks for
 * that place. It registers the interface with QAccessible and keeps its id in cells_, keyed by
 * (row, column). Any place outside the model gets one shared interface, nowhere_, with no row, no
 * extent and no selection. Cells hold only the grid and their place and check the model on every
 * call, so a cell whose row has gone reads as invalid. A model change drops every cell made; the
 * destructor drops those and the nowhere cell.
 */
#include "accessibility/GridAccessible.h"

#include <QPointer>

#include "accessibility/ListItemState.h"
#include "widgets/DBGrid.h"

namespace accessibility {
namespace {

// True only when the grid exists, has a model and the place lies within its current counts: with
// 161 rows, row 160 is inside and row 161 is not.
bool InTable(const widgets::TDBGrid* grid, int row, int column) {
  const QAbstractItemModel* rows = grid != nullptr ? grid->model() : nullptr;
  return rows != nullptr && row >= 0 && column >= 0 && row < rows->rowCount() && column < rows->columnCount();
}

// What every cell-like child shares: the grid it belongs to, whose interface is its parent.
class GridPart : public QAccessibleInterface {
 public:
  explicit GridPart(widgets::TDBGrid* grid) : grid_(grid) {}

  // A cell is no QObject; its window and parent are looked up through the grid each time they are
  // asked for.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() != nullptr ? parent()->window() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  // QPointer turns null once the grid is destroyed, so a cell that outlives it fails InTable
  // instead of reaching a dead widget.
  QPointer<widgets::TDBGrid> grid_;
};

// One row's cell: named by the row's text, selected while its row is current.
class GridCellAccessible : public GridPart, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
 public:
  GridCellAccessible(widgets::TDBGrid* grid, int row, int column) : GridPart(grid), row_(row), column_(column) {}

  // Valid only while its place is still inside the model, so a row that a search removes turns the
  // cell invalid without destroying it.
  bool isValid() const override { return InTable(grid_, row_, column_); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QString text(QAccessible::Text type) const override {
    // An invalid cell has no name; a valid one is named by the model's display data for its place,
    // as a string.
    if (type != QAccessible::Name || !isValid()) return {};
    return Index().data().toString();
  }
  QRect rect() const override {
    if (!isValid()) return {};
    // visualRect is in viewport coordinates: its top-left corner is mapped to the screen and its
    // size is kept.
    const QRect cell = grid_->visualRect(Index());
    return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    // The four values passed to ListItemState: whether the cell is valid, its selection, whether
    // the grid has focus with this as its current index, and whether the grid is visible with the
    // cell's rectangle meeting the viewport.
    if (!isValid()) return ListItemState(false, false, false, false);
    return ListItemState(true, isSelected(), grid_->hasFocus() && grid_->currentIndex() == Index(),
                         grid_->isVisible() && grid_->viewport()->rect().intersects(grid_->visualRect(Index())));
  }

  // Guarded by isValid, so a row that has vanished reports unselected instead of asking the
  // selection model about a stale place.
  bool isSelected() const override { return isValid() && grid_->selectionModel()->isSelected(Index()); }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // Place and extent are fixed when the cell is made; each cell spans exactly one row and one
  // column.
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // Toggling makes the row current as a click does; the current row stays selected.
  QStringList actionNames() const override { return isValid() ? QStringList{toggleAction()} : QStringList(); }
  void doAction(const QString& actionName) override {
    QAccessibleInterface* grid = parent();
    // Goes through the grid's table interface, so the range and enabled checks of selectRow apply;
    // any other action name, or a grid that is gone, does nothing.
    if (actionName == toggleAction() && grid != nullptr) grid->tableInterface()->selectRow(row_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Callers check isValid first, because the model index is built here without checking the grid
  // or its model.
  QModelIndex Index() const { return grid_->model()->index(row_, column_); }

  int row_;
  int column_;
};

// The answer for a place outside the table: no row, no column, no extent,
// never selected. Qt's bridge reads a cell's extents and selection without
// asking whether there is one.
class GridNowhereAccessible : public GridPart, public QAccessibleTableCellInterface {
 public:
  using GridPart::GridPart;

  // Valid for as long as the grid lives, whatever place it was asked to stand for.
  bool isValid() const override { return grid_ != nullptr; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }
  QString text(QAccessible::Text) const override { return {}; }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  // Reported invisible, with every other state flag left at its default.
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // A row and column of -1 and extents of 0 tell the bridge that there is no cell at this place.
  int columnIndex() const override { return -1; }
  int rowIndex() const override { return -1; }
  int columnExtent() const override { return 0; }
  int rowExtent() const override { return 0; }
  QAccessibleInterface* table() const override { return parent(); }
};

}  // namespace

GridAccessible::GridAccessible(widgets::TDBGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

// The cell interfaces and the nowhere cell are owned here, and each is deleted through
// QAccessible.
GridAccessible::~GridAccessible() {
  ForgetCells();
  // nowhere_ stays 0 until cellAt is first asked for a place outside the table.
  if (nowhere_ != 0) QAccessible::deleteAccessibleInterface(nowhere_);
}

widgets::TDBGrid* GridAccessible::Grid() const { return static_cast<widgets::TDBGrid*>(widget()); }

// Adds the table interface to what QAccessibleWidget offers; each cell answers the table-cell
// interface itself.
void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString GridAccessible::text(QAccessible::Text type) const {
  // The widget's own text is used for every kind but Name, for a name that is already set, and
  // when there is no column to take a title from.
  if (type != QAccessible::Name || !Grid()->accessibleName().isEmpty() || columnCount() == 0) {
    return QAccessibleWidget::text(type);
  }
  // Named by its title, as a sighted user reads the list; a reader speaks a
  // table without a name or column header as layout, not at all.
  return columnDescription(0);
}

// Zero without a model, so childCount, child and the table counts all describe an empty table.
int GridAccessible::columnCount() const { return Grid()->model() != nullptr ? Grid()->model()->columnCount() : 0; }

int GridAccessible::rowCount() const { return Grid()->model() != nullptr ? Grid()->model()->rowCount() : 0; }

// One child per cell: 161 rows of 1 column give 161 children.
int GridAccessible::childCount() const { return rowCount() * columnCount(); }

QAccessibleInterface* GridAccessible::child(int index) const {
  const int columns = columnCount();
  // Turns the flat index back into a place: with 1 column, index 3 is row 3, column 0; with 2
  // columns it is row 1, column 1. A negative index, no columns or a row past the end gives null,
  // not the nowhere cell.
  if (index < 0 || columns == 0 || index / columns >= rowCount()) return nullptr;
  return cellAt(index / columns, index % columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  // Searches only the cells made so far, comparing interfaces; a child not among them gets -1.
  for (const auto& [place, id] : cells_) {
    if (QAccessible::accessibleInterface(id) != child) continue;
    const auto [row, column] = place;
    // The flat index is rebuilt with the current column count, and a cell whose place has left the
    // table gets -1.
    return InTable(Grid(), row, column) ? row * columnCount() + column : -1;
  }
  return -1;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
  // The screen point is mapped into the viewport, where indexAt works; a point on no cell gives
  // null.
  const QModelIndex index = Grid()->indexAt(Grid()->viewport()->mapFromGlobal(QPoint(x, y)));
  return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const {
  const QModelIndex current = Grid()->currentIndex();
  // A cell has focus only while the grid itself has focus and has a valid current index.
  if (!Grid()->hasFocus() || !current.isValid()) return nullptr;
  return cellAt(current.row(), current.column());
}

// Each place's interface is made and registered once and reused while cells_ holds it, so a reader
// asking twice gets the same interface.
QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
  if (!InTable(Grid(), row, column)) {
    // The nowhere cell is made on the first request for an outside place and shared by every later
    // one.
    if (nowhere_ == 0) nowhere_ = QAccessible::registerAccessibleInterface(new GridNowhereAccessible(Grid()));
    return QAccessible::accessibleInterface(nowhere_);
  }
  auto found = cells_.find({row, column});
  if (found == cells_.end()) {
    found = cells_
                .emplace(std::make_pair(row, column),
                         QAccessible::registerAccessibleInterface(new GridCellAccessible(Grid(), row, column)))
                .first;
  }
  return QAccessible::accessibleInterface(found->second);
}

QString GridAccessible::columnDescription(int column) const {
  // A column out of range has no description; any other column gets the model's horizontal header
  // as text.
  if (column < 0 || column >= columnCount()) return {};
  return Grid()->model()->headerData(column, Qt::Horizontal).toString();
}

QList<int> GridAccessible::selectedRows() const {
  QList<int> rows;
  // Without a selection model no rows are selected; otherwise these are the rows whose columns are
  // all selected.
  if (Grid()->selectionModel() == nullptr) return rows;
  for (const QModelIndex& row : Grid()->selectionModel()->selectedRows()) rows.append(row.row());
  return rows;
}

int GridAccessible::selectedRowCount() const { return static_cast<int>(selectedRows().size()); }

QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  if (Grid()->selectionModel() == nullptr) return cells;
  // Each selected index is turned into its cell interface, making any cell not made yet.
  for (const QModelIndex& cell : Grid()->selectionModel()->selectedIndexes()) {
    cells.append(cellAt(cell.row(), cell.column()));
  }
  return cells;
}

int GridAccessible::selectedCellCount() const { return static_cast<int>(selectedCells().size()); }

bool GridAccessible::isRowSelected(int row) const {
  // Column 0 is passed only so that InTable checks the row against the model.
  if (!InTable(Grid(), row, 0)) return false;
  return Grid()->selectionModel()->isRowSelected(row, QModelIndex());
}

bool GridAccessible::selectRow(int row) {
  // Refused for a row outside the table or while the grid is disabled.
  if (!InTable(Grid(), row, 0) || !Grid()->isEnabled()) return false;
  // As a click: the row becomes current, the table follows and the label with it.
  Grid()->setCurrentIndex(Grid()->model()->index(row, 0));
  // Success only when the current row really is the one asked for after setting it.
  return Grid()->currentIndex().row() == row;
}

// Any model change drops every cell made, so later requests build cells against the new rows; the
// nowhere cell is kept.
void GridAccessible::modelChange(QAccessibleTableModelChangeEvent*) { ForgetCells(); }

void GridAccessible::ForgetCells() {
  // Each id is deleted through QAccessible before the map is emptied.
  for (const auto& [place, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  cells_.clear();
}

}  // namespace accessibility
