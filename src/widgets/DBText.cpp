#include "widgets/DBText.h"

#include <QPointer>

#include "codepage/Windows1252.h"
#include "data/ClientDataSet.h"

namespace widgets {

TDBText::TDBText(const QString& name, QWidget* parent) : TLabel(name, parent) {
  SetTransparent(true);
  SetShowAccelChar(false);  // a field's "&" is text
}

void TDBText::SetDataSource(data::TDataSource* source) {
  if (source_ != nullptr) source_->RemoveListener(listenerId_);
  source_ = source;
  listenerId_ = 0;
  if (source_ != nullptr) {
    // The source may outlive the control: the listener then finds it gone and does nothing.
    listenerId_ = source_->AddListener([self = QPointer<TDBText>(this)](data::DataEvent) {
      if (self) self->Refresh();
    });
  }
  Refresh();
}

void TDBText::SetDataField(std::string fieldName) {
  dataField_ = std::move(fieldName);
  Refresh();
}

void TDBText::Refresh() {
  const data::TClientDataSet* table = source_ != nullptr ? source_->DataSet() : nullptr;
  const data::Field* field = table != nullptr && table->Active() ? table->FindField(dataField_) : nullptr;
  if (field == nullptr) {
    SetCaption(QString());
    return;
  }
  // A text field holds Windows-1252 bytes; a number's display text is formatted as UTF-8.
  const std::string text = field->DisplayText();
  SetCaption(field->Kind() == data::FieldKind::String ? codepage::FromWindows1252(text) : QString::fromStdString(text));
}

}  // namespace widgets
