// The data packet: the self-describing little-endian layout in which a stored
// table travels (header, field descriptors, properties, rows). This module
// depends on nothing else of the program but the error base of core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Errors.h"

namespace packet {

inline constexpr std::uint32_t kSignature = 0xBDE01996;
inline constexpr std::size_t kHeaderLength = 24;
// The longest packet read: far above any table of the program (its food file
// takes some megabytes), low enough that reading one cannot exhaust memory.
inline constexpr std::uint64_t kMaxPacketLength = std::uint64_t{1} << 30;

// Base type codes (the low six bits of a type word).
enum BaseType : std::uint8_t {
  kSignedInteger = 1,
  kUnsignedInteger = 2,
  kBoolean = 3,
  kFloat = 4,
  kDecimal = 5,
  kDate = 6,
  kTime = 7,
  kDateTime = 8,
  kText = 9,
  kBytes = 11,
};
inline constexpr std::uint16_t kVaryingFlag = 0x40;

// Attribute word bits of a field descriptor.
enum FieldAttribute : std::uint16_t {
  kHidden = 0x0001,
  kReadOnly = 0x0002,
  kRequired = 0x0004,
  kLink = 0x0008,
};

// Raised for every input the decoder refuses.
class EPacketError : public core::Exception {
 public:
  // Always inlined, so that the base records the decoding code that refused the input.
  [[gnu::always_inline]] explicit EPacketError(const std::string& message) : core::Exception(message) {}
};

struct PacketProperty {
  std::string name;
  std::uint8_t type = 0;  // base type code
  std::string value;      // the value bytes, value-size of them
};

struct PacketField {
  std::string name;
  std::uint8_t type = 0;  // base type code, 0..63
  bool varying = false;
  std::uint16_t size = 0;  // value length, or length-prefix width when varying
  std::uint16_t attributes = 0;
  std::vector<PacketProperty> properties;
};

// One cell that owns its value: null, an integer, a float, or text.
using PacketValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using PacketRow = std::vector<PacketValue>;

// One cell read in place: its text points into the packet's bytes.
using PacketCell = std::variant<std::monostate, std::int64_t, double, std::string_view>;

PacketCell CellOf(const PacketValue& value);
PacketValue ValueOf(const PacketCell& cell);

// A text field's width in characters, from its WIDTH property; nothing when it
// has none that is a whole number from 0 up.
std::optional<std::uint64_t> TextWidth(const PacketField& field);

// A packet with every row in memory as values of its own: what the encoder writes
// and what tools and tests build and compare.
struct Packet {
  std::vector<PacketField> fields;
  std::vector<PacketProperty> properties;
  std::vector<PacketRow> rows;
};

// A checked packet whose rows stay in the bytes it was read from: only where each
// row starts is kept, and a cell is read when it is asked for, so reading a
// packet allocates one offset a row besides its descriptors. The bytes must
// outlive the view and stay unchanged.
class PacketView {
 public:
  const std::vector<PacketField>& Fields() const { return fields_; }
  const std::vector<PacketProperty>& Properties() const { return properties_; }
  std::size_t RowCount() const { return rowStarts_.size(); }
  // row < RowCount(), column < Fields().size(). Walks the row from its start:
  // for one cell of each of many rows.
  PacketCell Cell(std::size_t row, std::size_t column) const;
  // The same for many cells of one row: the cells of the row asked for last
  // are found without walking it again. A view so read is read from one
  // thread at a time.
  PacketCell RowCell(std::size_t row, std::size_t column) const;
  // Every cell of the row, read in one walk along it.
  std::vector<PacketCell> Cells(std::size_t row) const;

 private:
  friend PacketView ReadPacket(const void* bytes, std::size_t length,
                               const std::function<void(const std::vector<PacketField>&)>& checkFields);

  const unsigned char* bytes_ = nullptr;
  std::size_t length_ = 0;
  std::vector<PacketField> fields_;
  std::vector<PacketProperty> properties_;
  std::vector<std::size_t> rowStarts_;  // offset of each row's status area
  // Where the values of the row RowCell read last start, as far along it as it
  // was read.
  mutable std::size_t walkedRow_ = SIZE_MAX;
  mutable std::vector<std::size_t> valueStarts_;
};

// Checks a packet's header against the packet's whole length before the rest is
// read: the signature, the header length, at most kMaxPacketLength bytes, and
// room for the descriptors and rows it counts at their smallest. `header` holds
// the packet's first min(length, kHeaderLength) bytes. Throws EPacketError.
void CheckHeader(const void* header, std::uint64_t length);

// Checks one packet in a single forward pass, reading nothing outside
// [bytes, bytes + length). Throws EPacketError when the input is not a
// well-formed packet, a text longer than its field's width included; every
// cell a returned view is asked for is then readable. checkFields, when given,
// sees the fields once their descriptors are read and before any row is
// walked: what it throws ends the reading.
PacketView ReadPacket(const void* bytes, std::size_t length,
                      const std::function<void(const std::vector<PacketField>&)>& checkFields = {});

// ReadPacket, with every cell copied out.
Packet DecodePacket(const void* bytes, std::size_t length);

// A property's value decoded by its base type.
using PropertyResult = std::variant<std::int64_t, double, bool, std::string>;
std::optional<PropertyResult> PropertyValue(const std::vector<PacketProperty>& properties, std::string_view name);

}  // namespace packet
