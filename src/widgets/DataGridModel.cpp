/*
 * Adapts a data source's table to Qt's model interface as one column of one field's strings.
 * Counts and cells are read from the table on each call, and the table's 1-based record number
 * maps to a 0-based row both ways. A listener, registered for the model's lifetime, turns the
 * source's events into a reset and a CurrentRowChanged signal.
 */
#include "widgets/DataGridModel.h"

#include "codepage/Windows1252.h"
#include "data/ClientDataSet.h"

namespace widgets {

DataGridModel::DataGridModel(data::TDataSource& source, const data::Field& field, QString title, QObject* parent)
    : QAbstractTableModel(parent),
      source_(source),
      field_(field),
      title_(std::move(title)),
      listenerId_(source.AddListener([this](data::DataEvent event) { Follow(event); })) {}

DataGridModel::~DataGridModel() { source_.RemoveListener(listenerId_); }

int DataGridModel::rowCount(const QModelIndex& parent) const {
  const data::TClientDataSet* table = source_.DataSet();
  if (parent.isValid() || table == nullptr || !table->Active()) return 0;
  return table->RecordCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return codepage::FromWindows1252(source_.DataSet()->StringAt(index.row(), field_));
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section != 0) return {};
  return title_;
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
  // Rows can be chosen but never edited.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int DataGridModel::CurrentRow() const {
  const data::TClientDataSet* table = source_.DataSet();
  // RecNo counts from 1: with record 5 current the row is 4.
  return table != nullptr && table->Active() ? table->RecNo() - 1 : -1;
}

void DataGridModel::SetCurrentRow(int row) {
  data::TClientDataSet* table = source_.DataSet();
  if (table == nullptr || row < 0 || row >= rowCount() || row == CurrentRow()) return;
  // Row 3 becomes record 4.
  table->SetRecNo(row + 1);
}

void DataGridModel::Follow(data::DataEvent event) {
  // The table tells of a change after making it, so the reset brackets nothing;
  // views only ask for rows again once it ends.
  if (event == data::DataEvent::DataSetChanged) {
    beginResetModel();
    endResetModel();
  }
  // Sent after every event, a move or not; the grid skips -1 and otherwise re-selects only when
  // the row differs.
  emit CurrentRowChanged(CurrentRow());
}

}  // namespace widgets
