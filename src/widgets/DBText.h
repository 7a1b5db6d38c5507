// TDBText: a label that shows one field of its data source's current row, as
// the field's display text, and follows the table's cursor by itself. It is
// transparent and sizes itself to its text, keeping its left edge; font and
// colour are its owner's to set.
//
// A source bound here must stay alive while bound, except that the control
// and the source may be destroyed in either order.
#pragma once

#include <QString>

#include <string>

#include "data/DataSource.h"
#include "widgets/Label.h"

namespace widgets {

class TDBText : public TLabel {
  Q_OBJECT

 public:
  explicit TDBText(const QString& name, QWidget* parent = nullptr);

  data::TDataSource* DataSource() const { return source_; }
  void SetDataSource(data::TDataSource* source);
  const std::string& DataField() const { return dataField_; }
  void SetDataField(std::string fieldName);

 private:
  // Shows the field's display text; nothing while the field cannot be found.
  void Refresh();

  data::TDataSource* source_ = nullptr;
  std::string dataField_;
  int listenerId_ = 0;
};

}  // namespace widgets
