// The food list (TDBGrid) for a reader: a table of one column, named by the
// column's title, whose cells are the rows, each named by its text. A reader
// entering a table says its size from the table interface, and tells a
// cell's place from it ("row 3 of 161"); entering a list it walks every item
// over the bus to count them, seconds for the whole food table. Qt's own table
// interface is not used: Qt 6.4's bridge takes every cell it asks for as existing,
// and a reader may ask about a row that a search has since taken away. Here a
// place outside the table is answered by a cell that stands for nothing (no
// row, no extent, not selected).
// The selection only ever moves with the current row: selecting a row or
// toggling a cell makes that row current, as a click does, and clearing the
// selection is refused.
#pragma once

#include <QAccessibleWidget>

#include <map>
#include <utility>

namespace widgets {
class TDBGrid;
}

namespace accessibility {

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(widgets::TDBGrid* grid);
  ~GridAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text type) const override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Never null: a place outside the table gets the cell that stands for nothing.
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override;
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override;
  // Makes the row current, as a click on it does.
  bool selectRow(int row) override;
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

 private:
  widgets::TDBGrid* Grid() const;
  // Drops the cells made so far; a reader holding one finds it gone.
  void ForgetCells();

  // The interfaces handed out, made when first asked for and owned here.
  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
  mutable QAccessible::Id nowhere_ = 0;
};

}  // namespace accessibility
