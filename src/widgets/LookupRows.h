// The rows a lookup control offers: the current view of its source's table,
// read in place rather than copied, each with a display text and a key. The
// cursor of the table is the control's cursor.
#pragma once

#include <string>
#include <string_view>

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"

namespace widgets {

class LookupRows {
 public:
  data::TDataSource* Source() const { return source_; }
  void SetSource(data::TDataSource* source) { source_ = source; }
  const std::string& DisplayField() const { return displayField_; }
  void SetDisplayField(std::string fieldName) { displayField_ = std::move(fieldName); }
  const std::string& KeyField() const { return keyField_; }
  void SetKeyField(std::string fieldName) { keyField_ = std::move(fieldName); }

  // 0 while the source, its table or the display field is missing or closed.
  int Count() const;
  // The current row, 0-based; -1 when the view is empty.
  int Current() const;

  std::string_view DisplayAt(int row) const;
  // A row's key is its key field as read, as text: a text as it stands, a
  // number written by NumberText ("240", "28.35"), where null reads as 0.
  std::string KeyAt(int row) const;
  // Number keys match when they name the same number ("240" and "240.0"),
  // text keys when they are equal.
  bool KeyMatches(int row, std::string_view key) const;
  // The first row whose key matches; -1 when none does.
  int FindKey(std::string_view key) const;

  // Makes the row current; the table raises nothing when it already is.
  void MoveTo(int row) const;
  // Moves the current row by distance, stopping at the first and the last; nothing when empty.
  void StepBy(int distance) const;

 private:
  data::TClientDataSet* Table() const;
  const data::Field* FieldOf(const std::string& fieldName) const;

  data::TDataSource* source_ = nullptr;
  std::string displayField_;
  std::string keyField_;
};

}  // namespace widgets
