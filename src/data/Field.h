// A typed field object: reads one column of its table's current row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "packet/Packet.h"

namespace data {

class TClientDataSet;

enum class FieldKind { Integer, String, Float };

// The kind's name as error messages give it ("Integer", "String", "Float").
const char* KindName(FieldKind kind);

class Field {
 public:
  // componentName is the table's name followed by the field name ("ClientDataSet1FAT").
  Field(std::string componentName, std::string fieldName, FieldKind kind, int size = 0);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& FieldName() const { return fieldName_; }
  FieldKind Kind() const { return kind_; }
  int Size() const { return size_; }  // width of a text field
  TClientDataSet* DataSet() const { return dataSet_; }

  // The current row's value as stored: null (also when the table has no
  // current row), a number or a text; CellValue.h reads it. One read where
  // IsNull and AsFloat would each read it again.
  packet::PacketCell Value() const;
  // True for a null value, and also when the table has no current row.
  bool IsNull() const;
  double AsFloat() const;          // 0 when null
  std::int64_t AsInteger() const;  // 0 when null
  std::string AsString() const;    // empty when null
  // The text without a copy; valid until the table's rows change.
  std::string_view AsStringView() const;

  // The text a control shows: from OnGetText when bound, else AsString.
  std::string DisplayText() const;
  std::function<void(Field& sender, std::string& text, bool displayText)> OnGetText;

 private:
  friend class TClientDataSet;

  std::string name_;
  std::string fieldName_;
  FieldKind kind_;
  int size_;
  TClientDataSet* dataSet_ = nullptr;
  int column_ = -1;  // position in the loaded packet's rows, -1 while unbound
};

}  // namespace data
