// The rows of a data-aware grid: a one-column Qt model over the current view
// of a data source's table. It reads the rows in place through the table's
// random access and copies nothing; the table's cursor is the grid's current
// row. It follows the source: a rebuilt view resets the model, a moved cursor
// is announced so the grid can move its selection.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "data/DataSource.h"
#include "data/Field.h"

namespace widgets {

class DataGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Shows `field` of the source's table under the column title `title`. The
  // source and the field must outlive the model.
  DataGridModel(data::TDataSource& source, const data::Field& field, QString title, QObject* parent = nullptr);
  ~DataGridModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The row of the table's cursor; -1 when the view is empty or the table closed.
  int CurrentRow() const;
  // Moves the table's cursor, which raises the table's scroll events; nothing
  // happens when the row is already current or out of the view.
  void SetCurrentRow(int row);

 signals:
  // The table's cursor is on another row, or the view was rebuilt (-1: no row).
  void CurrentRowChanged(int row);

 private:
  void Follow(data::DataEvent event);

  data::TDataSource& source_;
  const data::Field& field_;
  QString title_;
  int listenerId_;
};

}  // namespace widgets
