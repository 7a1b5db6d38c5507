/*
 * Reads one column of the table's current row through the table's CurrentValue and converts the
 * stored cell; the table sets dataSet_ and column_ when it binds the field at load. Every accessor
 * goes through Value, so a field with no table reads as null.
 */
#include "data/Field.h"

#include <charconv>

#include "data/CellValue.h"
#include "data/ClientDataSet.h"

namespace data {

const char* KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Integer:
      return "Integer";
    case FieldKind::String:
      return "String";
    case FieldKind::Float:
      return "Float";
  }
  return "Unknown";
}

Field::Field(std::string componentName, std::string fieldName, FieldKind kind, int size)
    : name_(std::move(componentName)), fieldName_(std::move(fieldName)), kind_(kind), size_(size) {}

packet::PacketCell Field::Value() const {
  if (dataSet_ == nullptr) return {};
  return dataSet_->CurrentValue(column_);
}

bool Field::IsNull() const { return data::IsNull(Value()); }

double Field::AsFloat() const { return NumberOf(Value()); }

std::int64_t Field::AsInteger() const {
  const packet::PacketCell value = Value();
  // Only a stored integer is returned as such; a float, a text or a null cell yields 0.
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
  return 0;
}

std::string_view Field::AsStringView() const { return TextOf(Value()); }

std::string Field::AsString() const {
  const packet::PacketCell value = Value();
  // 32 bytes hold any int64 (at most 20 characters) and a double's shortest round-trip form (at
  // most 24).
  char buffer[32];
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *integer).ptr);
  }
  if (const auto* number = std::get_if<double>(&value)) {
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *number).ptr);
  }
  return std::string(TextOf(value));
}

std::string Field::DisplayText() const {
  if (!OnGetText) return AsString();
  std::string text;
  // OnGetText takes a mutable Field, hence the cast; true asks for the text to display.
  OnGetText(const_cast<Field&>(*this), text, true);
  return text;
}

}  // namespace data
