// The in-memory table: rows loaded from a data packet, bound to typed field
// objects by name, ordered by one field, optionally narrowed to a master
// table's current key and filtered through a hook, with a cursor and the
// after-open and after-scroll events.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/IndexDef.h"
#include "data/TableBytes.h"
#include "packet/Packet.h"

namespace data {

class TClientDataSet {
 public:
  explicit TClientDataSet(std::string name);
  ~TClientDataSet();
  TClientDataSet(const TClientDataSet&) = delete;
  TClientDataSet& operator=(const TClientDataSet&) = delete;

  const std::string& Name() const { return name_; }

  // The schema: field objects owned by the caller, bound by name at load.
  void AddField(Field& field);
  const std::vector<Field*>& Fields() const { return fields_; }
  Field* FindField(std::string_view fieldName) const;
  Field& FieldByName(std::string_view fieldName) const;  // raises "Field '%s' not found"

  // Reads the named file (resolved against the working directory) and loads it.
  void LoadFromFile(const std::string& fileName);
  // Decodes a packet, binds the fields, orders the rows and opens the table.
  // The table keeps a copy of the bytes.
  void LoadFromPacket(std::span<const std::uint8_t> bytes);
  // The same for a packet built into the program, whose bytes outlive the
  // table and never change: its rows are read where they are.
  void LoadFromBuiltInPacket(std::span<const std::uint8_t> bytes);
  void Close();
  bool Active() const { return active_; }

  void SetIndexFieldNames(std::string fieldName) { indexFieldNames_ = std::move(fieldName); }
  const std::string& IndexFieldNames() const { return indexFieldNames_; }
  std::vector<IndexDef>& IndexDefs() { return indexDefs_; }

  // Narrows this table to the rows whose first ordering field equals the master's field.
  void SetMasterSource(TDataSource* master, std::string masterFields);

  // Switches the filter; always moves to the first row of the resulting view.
  void SetFiltered(bool filtered);
  bool Filtered() const { return filtered_; }

  // The current view and its cursor. RecNo is 1-based, 0 when the view is empty.
  int RecordCount() const { return static_cast<int>(view_.size()); }
  bool IsEmpty() const { return view_.empty(); }
  int RecNo() const { return cursor_ + 1; }
  void SetRecNo(int recNo);
  void First();
  void Last();
  void Next();
  void Prior();
  void MoveBy(int distance);

  // Values of any row of the view, without moving the cursor; null where there is none.
  packet::PacketCell ValueAt(int viewIndex, const Field& field) const;
  std::string_view StringAt(int viewIndex, const Field& field) const;
  double FloatAt(int viewIndex, const Field& field) const;

  std::function<void(TClientDataSet&)> AfterOpen;
  std::function<void(TClientDataSet&)> AfterScroll;
  std::function<void(TClientDataSet&, bool& accept)> OnFilterRecord;
  // Where an error raised by OnFilterRecord goes; filtering goes on after it.
  std::function<void(const std::exception&)> OnHandlerError;

 private:
  friend class Field;
  friend class TDataSource;

  // A detail table's link state: unlinked (all rows) or narrowed to a key.
  struct Range {
    bool linked = false;
    std::optional<packet::PacketValue> key;
    bool operator==(const Range&) const = default;
  };

  packet::PacketCell Cell(std::uint32_t row, int column) const;
  packet::PacketCell CurrentValue(int column) const;
  [[noreturn]] void RaiseDatabaseError(const std::string& message) const;
  void Load(TableBytes bytes);
  std::vector<int> BindFields(const std::vector<packet::PacketField>& packetFields) const;
  void Open();
  void SortRows();
  void BuildView();
  Range MasterRange() const;
  std::span<const std::uint32_t> RangeOf(const Range& range) const;
  void MoveTo(int cursor);
  void NotifySources(DataEvent event);
  void MasterChanged();

  std::string name_;
  std::vector<Field*> fields_;
  std::vector<TDataSource*> sources_;
  TableBytes bytes_;
  packet::PacketView packet_;  // over bytes_
  bool active_ = false;
  std::string indexFieldNames_;
  std::vector<IndexDef> indexDefs_;

  TDataSource* masterSource_ = nullptr;
  std::string masterFields_;
  Range range_;

  bool filtered_ = false;
  std::vector<std::uint32_t> order_;  // every row, in index order
  std::vector<std::uint32_t> filtered_rows_;
  std::span<const std::uint32_t> view_;  // into order_ or filtered_rows_
  int cursor_ = -1;
  std::optional<std::uint32_t> rowUnderTest_;  // the row the filter hook is looking at
};

}  // namespace data
