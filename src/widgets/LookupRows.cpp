/*
 * Reads a lookup's rows straight from its source's table on every call: nothing is cached, so each
 * call sees the table's current view and cursor. A missing source, a closed table or an unknown
 * field reads as no rows or an empty value. Rows are 0-based here and records 1-based in the
 * table, so Current and MoveTo shift by one. Text keys compare as text; other keys compare as
 * numbers, both sides written through NumberText first.
 */
#include "widgets/LookupRows.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "format/NumberFormat.h"

namespace widgets {
namespace {

// The number a key names, written with the program's decimal separator as
// NumberText writes it, or with a full stop.
std::optional<double> NumberOfKey(std::string_view key) {
  const std::string& separator = format::DecimalSeparator();
  std::string text(key);
  // Only the first separator becomes a full stop, which is what from_chars reads. Example with a
  // comma: "28,35" becomes "28.35".
  if (const std::size_t at = key.find(separator); at != std::string_view::npos) {
    text = std::string(key.substr(0, at)) + '.' + std::string(key.substr(at + separator.size()));
  }
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // No number at all, or anything after it, names none: an empty key or "240 kg" matches no number
  // row.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

data::TClientDataSet* LookupRows::Table() const {
  data::TClientDataSet* table = source_ != nullptr ? source_->DataSet() : nullptr;
  // A table that is not active counts as missing.
  return table != nullptr && table->Active() ? table : nullptr;
}

const data::Field* LookupRows::FieldOf(const std::string& fieldName) const {
  const data::TClientDataSet* table = Table();
  return table != nullptr ? table->FindField(fieldName) : nullptr;
}

// The view needs the display field; without it the count is 0 even when the key field exists.
int LookupRows::Count() const { return FieldOf(displayField_) != nullptr ? Table()->RecordCount() : 0; }

// RecNo is 1-based, so record 1 is row 0.
int LookupRows::Current() const { return Count() > 0 ? Table()->RecNo() - 1 : -1; }

std::string_view LookupRows::DisplayAt(int row) const {
  const data::Field* field = FieldOf(displayField_);
  return field != nullptr ? Table()->StringAt(row, *field) : std::string_view();
}

std::string LookupRows::KeyAt(int row) const {
  const data::Field* field = FieldOf(keyField_);
  if (field == nullptr) return {};
  if (field->Kind() == data::FieldKind::String) return std::string(Table()->StringAt(row, *field));
  return format::NumberText(Table()->FloatAt(row, *field));
}

bool LookupRows::KeyMatches(int row, std::string_view key) const {
  const data::Field* field = FieldOf(keyField_);
  if (field == nullptr) return false;
  if (field->Kind() == data::FieldKind::String) return Table()->StringAt(row, *field) == key;
  // Both sides at NumberText's precision, so a stored 28.349999999999998 is 28.35.
  const std::optional<double> wanted = NumberOfKey(key);
  return wanted.has_value() && NumberOfKey(KeyAt(row)) == wanted;
}

// Scans the view in order, reading each row's key anew.
int LookupRows::FindKey(std::string_view key) const {
  const int count = Count();
  for (int row = 0; row < count; ++row) {
    if (KeyMatches(row, key)) return row;
  }
  return -1;
}

void LookupRows::MoveTo(int row) const {
  // Rows out of range, -1 included, are ignored.
  if (row >= 0 && row < Count()) Table()->SetRecNo(row + 1);
}

void LookupRows::StepBy(int distance) const {
  const int current = Current();
  // Example: 10 rows, current 3, distance -7: clamp(-4, 0, 9) gives row 0.
  if (current >= 0) MoveTo(std::clamp(current + distance, 0, Count() - 1));
}

}  // namespace widgets
