// TDBGrid: the food list's grid. It shows a DataGridModel and keeps its
// current row and the table's cursor together: moving the selection with the
// keys or the mouse moves the table, and a move of the table moves the
// selection. Whole rows are selected, one at a time, and stay highlighted
// while the grid has no focus; the current row is always the selected one, so
// no click or key leaves the list without a highlighted row. No row numbers, no grid lines, no editing,
// columns can be neither resized nor moved. The grid keeps Tab and Shift+Tab:
// they step to the next or previous row instead of leaving the grid; Ctrl+Tab
// and Ctrl+Shift+Tab are left to the window, to move the focus on.
// Home and End go to the first and last row. A reader hears of a new current
// row only while the grid has the focus, and of the selection's moves.
#pragma once

#include <QAccessible>
#include <QTableView>

namespace widgets {

class DataGridModel;

class TDBGrid : public QTableView {
  Q_OBJECT

 public:
  // The name becomes the object name.
  explicit TDBGrid(const QString& name, QWidget* parent = nullptr);

  // Shows the model's rows and follows its table; the model stays the caller's.
  void SetDataModel(DataGridModel* model);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowCurrentRow(int row);
  // Tells a reader of the focus on a cell or of its selection, when it is in the table.
  void Announce(const QModelIndex& cell, QAccessible::Event what);
  // Rows and title as high as the font's lines need, all alike.
  void FitRowHeight();
  // The selected row looks the same with and without the focus.
  void KeepHighlightWithoutFocus();

  DataGridModel* dataModel_ = nullptr;
};

}  // namespace widgets
