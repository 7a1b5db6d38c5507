/*
 * TClientDataSet loads a table packet, binds the Field objects added to it to the packet's columns
 * by name, and sorts row numbers by the index field. Its view is a span over those sorted rows,
 * narrowed to a master data set's key range and optionally to the rows OnFilterRecord accepts; a
 * cursor points into that view. Opening, closing, moving and master changes notify the attached
 * TDataSource objects and fire AfterOpen and AfterScroll. Fields and sources point back at the
 * set, and the destructor clears those pointers. Fields must be added before a load binds them.
 */
#include "data/ClientDataSet.h"

#include <algorithm>
#include <cstdio>

#include "core/AsciiCase.h"
#include "core/Errors.h"
#include "data/CellValue.h"
#include "data/Collation.h"

namespace data {
namespace {

// Only A to Z fold; strings of different lengths never match.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return core::AsciiLower(x) == core::AsciiLower(y); });
}

// Kind names of packet fields, for the type-mismatch message.
const char* PacketKindName(const packet::PacketField& field) {
  switch (field.type) {
    case packet::kSignedInteger:
      // A signed field of 4 bytes gives "Integer", one of 1 byte "ShortInt".
      return field.size == 1 ? "ShortInt" : field.size == 2 ? "SmallInt" : "Integer";
    case packet::kUnsignedInteger:
      return field.size == 1 ? "Byte" : field.size == 2 ? "Word" : "LongWord";
    case packet::kFloat:
      return "Float";
    default:
      return "String";  // the decoder lets no other type through
  }
}

// An Integer field takes signed or unsigned columns of any size.
bool Compatible(FieldKind kind, const packet::PacketField& field) {
  switch (kind) {
    case FieldKind::Integer:
      return field.type == packet::kSignedInteger || field.type == packet::kUnsignedInteger;
    case FieldKind::Float:
      return field.type == packet::kFloat;
    case FieldKind::String:
      return field.type == packet::kText;
  }
  return false;
}

}  // namespace

TClientDataSet::TClientDataSet(std::string name) : name_(std::move(name)) {}

// Sources, the master and fields are told the set is gone, so none of them reaches it after its
// destruction.
TClientDataSet::~TClientDataSet() {
  for (TDataSource* source : sources_) source->dataSet_ = nullptr;
  if (masterSource_ != nullptr) masterSource_->RemoveDetail(this);
  for (Field* field : fields_) field->dataSet_ = nullptr;
}

// Column -1 means unbound: reads of the field give a null value until a load binds it.
void TClientDataSet::AddField(Field& field) {
  field.dataSet_ = this;
  field.column_ = -1;
  fields_.push_back(&field);
}

Field* TClientDataSet::FindField(std::string_view fieldName) const {
  for (Field* field : fields_) {
    if (SameNameIgnoringCase(field->FieldName(), fieldName)) return field;
  }
  return nullptr;
}

Field& TClientDataSet::FieldByName(std::string_view fieldName) const {
  Field* field = FindField(fieldName);
  // Thrown with the table name as prefix, as RaiseDatabaseError adds it.
  if (field == nullptr) RaiseDatabaseError("Field '" + std::string(fieldName) + "' not found");
  return *field;
}

void TClientDataSet::RaiseDatabaseError(const std::string& message) const {
  throw core::EDatabaseError(name_ + ": " + message);
}

void TClientDataSet::LoadFromFile(const std::string& fileName) {
  // Closing first means a load that throws leaves the set closed and empty, not holding the old
  // table.
  Close();
  Load(TableBytes::ReadFile(fileName));
}

void TClientDataSet::LoadFromPacket(std::span<const std::uint8_t> bytes) {
  Close();
  Load(TableBytes::CopyOf(bytes));
}

void TClientDataSet::LoadFromBuiltInPacket(std::span<const std::uint8_t> bytes) {
  Close();
  Load(TableBytes::InPlace(bytes));
}

void TClientDataSet::Load(TableBytes bytes) {
  // Empty bytes raise before any parsing.
  if (bytes.size() == 0) RaiseDatabaseError("Missing data provider or data packet");
  // The fields are bound before the rows are walked, so that a packet with the
  // wrong fields costs nothing however many rows it claims.
  std::vector<int> columns;
  // bytes_ and packet_ are replaced only after ReadPacket returns, so a throw from it or from
  // BindFields stores nothing.
  packet::PacketView packet =
      packet::ReadPacket(bytes.data(), bytes.size(),
                         [&](const std::vector<packet::PacketField>& fields) { columns = BindFields(fields); });
  bytes_ = std::move(bytes);
  packet_ = std::move(packet);
  // BindFields yields one column per field, in the order of fields_.
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->column_ = columns[i];
  SortRows();
  Open();
}

std::vector<int> TClientDataSet::BindFields(const std::vector<packet::PacketField>& packetFields) const {
  std::vector<int> columns;
  columns.reserve(fields_.size());
  for (const Field* field : fields_) {
    const auto found = std::ranges::find_if(packetFields, [&](const packet::PacketField& candidate) {
      return SameNameIgnoringCase(candidate.name, field->FieldName());
    });
    if (found == packetFields.end()) RaiseDatabaseError("Field '" + field->FieldName() + "' not found");
    if (!Compatible(field->Kind(), *found)) {
      RaiseDatabaseError("Type mismatch for field '" + field->FieldName() + "', expecting: " + KindName(field->Kind()) +
                         " actual: " + PacketKindName(*found));
    }
    // A text wider than its field object would be more than the program is laid out for.
    const std::uint64_t width = packet::TextWidth(*found).value_or(0);
    // A negative field size counts as 0 and an unknown width as 0; a 5-wide field against an
    // 8-wide column raises "expecting: 5 actual: 8".
    if (field->Kind() == FieldKind::String && width > static_cast<std::uint64_t>(std::max(field->Size(), 0))) {
      RaiseDatabaseError("Size mismatch for field '" + field->FieldName() +
                         "', expecting: " + std::to_string(field->Size()) + " actual: " + std::to_string(width));
    }
    // The column is the packet field's position in its list.
    columns.push_back(static_cast<int>(found - packetFields.begin()));
  }
  return columns;
}

void TClientDataSet::SortRows() {
  // Rows start in packet order and stay so when there is no bound index field.
  order_.resize(packet_.RowCount());
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  const Field* key = indexFieldNames_.empty() ? nullptr : FindField(indexFieldNames_);
  if (key == nullptr || key->column_ < 0) return;
  const int column = key->column_;
  // Stored tables are mostly written in this order already; one pass, reading
  // each key once, tells.
  bool sorted = true;
  // Equal neighbours still count as sorted.
  packet::PacketCell previous = order_.empty() ? packet::PacketCell{} : Cell(0, column);
  for (std::uint32_t i = 1; i < order_.size() && sorted; ++i) {
    packet::PacketCell current = Cell(i, column);
    sorted = CompareValues(current, previous) >= 0;
    previous = current;
  }
  if (sorted) return;
  // Otherwise each row's key is read once rather than at every comparison:
  // a cell is found by walking its row.
  std::vector<packet::PacketCell> keys(order_.size());
  for (std::uint32_t i = 0; i < keys.size(); ++i) keys[i] = Cell(i, column);
  // The stable sort keeps rows with equal keys in their stored order.
  std::ranges::stable_sort(order_,
                           [&](std::uint32_t a, std::uint32_t b) { return CompareValues(keys[a], keys[b]) < 0; });
}

void TClientDataSet::Open() {
  active_ = true;
  // The master's range must be known before the view is built from it.
  range_ = MasterRange();
  BuildView();
  cursor_ = view_.empty() ? -1 : 0;
  NotifySources(DataEvent::DataSetChanged);
  if (AfterOpen) AfterOpen(*this);
  // AfterScroll fires only when there is a row to be on.
  if (!view_.empty() && AfterScroll) AfterScroll(*this);
}

void TClientDataSet::Close() {
  // Closing a closed set raises no event.
  if (!active_) return;
  active_ = false;
  // view_ is a span into order_ or filtered_rows_, so it is emptied first.
  view_ = {};
  filtered_rows_.clear();
  order_.clear();
  packet_ = {};
  bytes_ = {};
  cursor_ = -1;
  NotifySources(DataEvent::DataSetChanged);
}

// No active master: unlinked, all rows. A linked range with no key, when a field is missing or the
// master's value is null, selects no rows.
TClientDataSet::Range TClientDataSet::MasterRange() const {
  Range range;
  const TClientDataSet* master = masterSource_ != nullptr ? masterSource_->DataSet() : nullptr;
  if (master == nullptr || !master->Active()) return range;
  range.linked = true;
  const Field* masterField = master->FindField(masterFields_);
  const Field* detailField = indexFieldNames_.empty() ? nullptr : FindField(indexFieldNames_);
  if (masterField == nullptr || detailField == nullptr || masterField->IsNull()) return range;
  // A number matched against a text key is written as the key's digits, zero-padded
  // to the text field's width (9326 gives "09326").
  if (detailField->Kind() == FieldKind::String && masterField->Kind() == FieldKind::Integer) {
    char key[32];
    // The width stays within 1 to 20 digits, which with a sign fits the 32-byte buffer.
    std::snprintf(key, sizeof key, "%0*lld", std::clamp(detailField->Size(), 1, 20),
                  static_cast<long long>(masterField->AsInteger()));
    range.key = std::string(key);
  } else {
    range.key = packet::ValueOf(masterField->Value());
  }
  return range;
}

std::span<const std::uint32_t> TClientDataSet::RangeOf(const Range& range) const {
  // Unlinked: every row in sorted order.
  if (!range.linked) return order_;
  if (!range.key) return {};
  const Field* keyField = FindField(indexFieldNames_);
  if (keyField == nullptr || keyField->column_ < 0) return {};
  const int column = keyField->column_;
  // The rows are sorted by the key field, so the range is found by binary search.
  const packet::PacketCell wanted = packet::CellOf(*range.key);
  // equal_range calls the comparator with a row number on either side or the wanted cell, so each
  // side is turned into a cell first.
  const auto before = [&](const auto& a, const auto& b) {
    const auto cellOf = [&](const auto& item) -> packet::PacketCell {
      if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::uint32_t>) {
        return Cell(item, column);
      } else {
        return item;
      }
    };
    return CompareValues(cellOf(a), cellOf(b)) < 0;
  };
  // Not std::ranges::equal_range: clang 14 cannot compile it against libstdc++ 12.
  const auto [first, last] = std::equal_range(order_.begin(), order_.end(), wanted, before);
  return {first, last};
}

void TClientDataSet::BuildView() {
  const std::span<const std::uint32_t> base = RangeOf(range_);
  // No filter: the view is the range itself.
  if (!filtered_ || !OnFilterRecord) {
    view_ = base;
    return;
  }
  filtered_rows_.clear();
  // The old cursor may point past the new rows; callers set it again afterwards.
  cursor_ = -1;
  // The scope clears rowUnderTest_ even when a handler's error leaves the loop, so reads return to
  // the cursor row.
  struct TestScope {
    std::optional<std::uint32_t>& row;
    ~TestScope() { row.reset(); }
  } scope{rowUnderTest_};
  for (const std::uint32_t row : base) {
    rowUnderTest_ = row;
    bool accept = true;
    try {
      OnFilterRecord(*this, accept);
    } catch (const std::exception& error) {
      // With OnHandlerError set the row is still decided by whatever accept held when the handler
      // threw; without it the error propagates.
      if (!OnHandlerError) throw;
      OnHandlerError(error);
    }
    if (accept) filtered_rows_.push_back(row);
  }
  view_ = filtered_rows_;
}

void TClientDataSet::SetFiltered(bool filtered) {
  // When active, the cursor returns to the first row and an event is raised even if the flag did
  // not change.
  const bool changed = filtered != filtered_;
  filtered_ = filtered;
  if (!active_) return;
  if (changed) BuildView();
  cursor_ = view_.empty() ? -1 : 0;
  NotifySources(DataEvent::DataSetChanged);
  if (AfterScroll) AfterScroll(*this);
}

void TClientDataSet::SetMasterSource(TDataSource* master, std::string masterFields) {
  // The view is not rebuilt here; it follows at the next Open or MasterChanged.
  if (masterSource_ != nullptr) masterSource_->RemoveDetail(this);
  masterSource_ = master;
  masterFields_ = std::move(masterFields);
  if (masterSource_ != nullptr) masterSource_->AddDetail(this);
}

void TClientDataSet::MasterChanged() {
  if (!active_) return;
  const Range range = MasterRange();
  // The same key as before: the view and its cursor stay, and no event is raised.
  if (range == range_) return;
  range_ = range;
  BuildView();
  cursor_ = view_.empty() ? -1 : 0;
  NotifySources(DataEvent::DataSetChanged);
  if (AfterScroll) AfterScroll(*this);
}

void TClientDataSet::MoveTo(int cursor) {
  if (view_.empty()) return;
  // In a 10-row view MoveTo(15) lands on row 9; landing on the current row raises nothing.
  cursor = std::clamp(cursor, 0, static_cast<int>(view_.size()) - 1);
  if (cursor == cursor_) return;
  cursor_ = cursor;
  NotifySources(DataEvent::Scrolled);
  if (AfterScroll) AfterScroll(*this);
}

// RecNo counts from 1, the cursor from 0.
void TClientDataSet::SetRecNo(int recNo) { MoveTo(recNo - 1); }
void TClientDataSet::First() { MoveTo(0); }
void TClientDataSet::Last() { MoveTo(RecordCount() - 1); }
void TClientDataSet::Next() { MoveTo(cursor_ + 1); }
void TClientDataSet::Prior() { MoveTo(cursor_ - 1); }
void TClientDataSet::MoveBy(int distance) {
  const long long target = static_cast<long long>(cursor_) + distance;
  // Summing in long long avoids int overflow; MoveTo then clamps to the last row, so cursor 3 plus
  // 100 in 10 rows gives 10, then 9.
  MoveTo(static_cast<int>(std::clamp<long long>(target, 0, RecordCount())));
}

void TClientDataSet::NotifySources(DataEvent event) {
  // Iterating a copy keeps the loop valid when a source attaches or detaches while notified.
  const std::vector<TDataSource*> sources = sources_;
  for (TDataSource* source : sources) source->Notify(event);
}

packet::PacketCell TClientDataSet::Cell(std::uint32_t row, int column) const {
  return packet_.Cell(row, static_cast<std::size_t>(column));
}

packet::PacketCell TClientDataSet::CurrentValue(int column) const {
  if (!active_ || column < 0) return {};
  // While a filter test runs, fields read the row under test, not the cursor's.
  if (rowUnderTest_) return Cell(*rowUnderTest_, column);
  if (cursor_ < 0) return {};
  // The current row: its fields are read one after another.
  return packet_.RowCell(view_[static_cast<std::size_t>(cursor_)], static_cast<std::size_t>(column));
}

packet::PacketCell TClientDataSet::ValueAt(int viewIndex, const Field& field) const {
  // A field of another set, an unbound field or an index outside the view reads as null, hence 0
  // or empty text.
  if (!active_ || field.dataSet_ != this || field.column_ < 0 || viewIndex < 0 || viewIndex >= RecordCount()) {
    return {};
  }
  return Cell(view_[static_cast<std::size_t>(viewIndex)], field.column_);
}

std::string_view TClientDataSet::StringAt(int viewIndex, const Field& field) const {
  return TextOf(ValueAt(viewIndex, field));
}

double TClientDataSet::FloatAt(int viewIndex, const Field& field) const { return NumberOf(ValueAt(viewIndex, field)); }

}  // namespace data
