/*
 * Checks and reads the data packet laid out in Packet.h, working in place on the caller's bytes.
 * ReadPacket calls CheckHeader first, then reads each field descriptor with ReadField and the
 * dataset properties with ReadProperties, all through a bounds-checked Reader. It then hands the
 * fields to the caller's check and calls WalkRows, which validates every row once and records
 * where each begins. After that walk, the PacketView methods (Cell, RowCell, Cells) read values
 * straight from those offsets, and DecodePacket copies every cell out into an owning Packet.
 */
#include "packet/Packet.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "packet/LittleEndian.h"

namespace packet {
namespace {

// Reads little-endian items one after another and refuses to step past the end.
class Reader {
 public:
  // position starts past any bytes already known, as ReadPacket does by starting at 12, where the
  // header's counts begin.
  Reader(const unsigned char* bytes, std::size_t length, std::size_t position = 0)
      : bytes_(bytes), length_(length), position_(position) {}

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return length_ - position_; }

  // Every read goes through here, so no read can pass length_. On a short input it throws naming
  // `what` and leaves position_ unchanged.
  const unsigned char* take(std::size_t count, const char* what) {
    if (count > remaining()) {
      throw EPacketError(std::string("Invalid data packet: truncated inside ") + what);
    }
    const unsigned char* at = bytes_ + position_;
    position_ += count;
    return at;
  }

  // size must be at most 8. The u8, u16 and u32 casts below only drop zero bytes, since exactly
  // that many bytes are read.
  std::uint64_t unsignedOf(std::size_t size, const char* what) { return ReadLittleEndian(take(size, what), size); }
  std::uint8_t u8(const char* what) { return static_cast<std::uint8_t>(unsignedOf(1, what)); }
  std::uint16_t u16(const char* what) { return static_cast<std::uint16_t>(unsignedOf(2, what)); }
  std::uint32_t u32(const char* what) { return static_cast<std::uint32_t>(unsignedOf(4, what)); }

  // The view points into bytes_ and is only valid while the packet bytes live.
  std::string_view text(std::size_t count, const char* what) {
    const unsigned char* at = take(count, what);
    return std::string_view(reinterpret_cast<const char*>(at), count);
  }

 private:
  const unsigned char* bytes_;
  std::size_t length_;
  std::size_t position_;
};

// Two bits a field, rounded up to whole bytes: 5 fields take (10 + 7) / 8 = 2 bytes, and 4 fields
// take 1.
std::size_t StatusBytes(std::size_t fieldCount) { return (2 * fieldCount + 7) / 8; }

// A field's two status bits in a row: 0 a value follows, 1 null, 2 and 3 change records.
unsigned StatusOf(const unsigned char* status, std::size_t field) {
  // Field 5 is bits 2 and 3 of status[1]: status[5 / 4] >> 2 & 3.
  return (status[field / 4] >> (2 * (field % 4))) & 3u;
}

// The XOR and subtract copy the sign bit upward. For size 1, 0xFF becomes (0x7F - 0x80) = -1, and
// 0x7F stays 127.
std::int64_t SignExtend(std::uint64_t value, std::size_t size) {
  const unsigned bits = static_cast<unsigned>(size * 8);
  if (bits >= 64) return static_cast<std::int64_t>(value);
  const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
  return static_cast<std::int64_t>((value ^ sign) - sign);
}

// `where` only names the part of the packet in error messages. Each property is a 1-byte name
// length, the name, a 2-byte value size, a 2-byte type word and then the value.
std::vector<PacketProperty> ReadProperties(Reader& in, std::size_t count, const char* where) {
  std::vector<PacketProperty> properties;
  // Each property takes at least 5 bytes (an empty name and no value), so a count
  // the input cannot hold is refused before anything is reserved for it.
  if (count > in.remaining() / 5) {
    throw EPacketError(std::string("Invalid data packet: truncated inside ") + where);
  }
  properties.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    PacketProperty property;
    property.name = in.text(in.u8(where), where);
    const std::uint16_t size = in.u16(where);
    // Only the type code's six bits are kept; the rest of the type word is dropped for properties.
    property.type = static_cast<std::uint8_t>(in.u16(where) & 0x3F);
    property.value = in.text(size, where);
    properties.push_back(std::move(property));
  }
  return properties;
}

// A name from the packet as an error message quotes it: control characters are
// written as \xNN, so that none cuts the message short or garbles it.
std::string Quoted(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "'";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// The field name comes from the input, so it is passed through Quoted before it goes into the
// message.
[[noreturn]] void RefuseField(const PacketField& field, const std::string& why) {
  throw EPacketError("Invalid data packet: field " + Quoted(field.name) + " " + why);
}

// Allows only the layouts ReadCell and SkipValue know: fixed 1, 2 or 4 byte integers, 8 byte
// floats, and varying text with a 1, 2 or 4 byte length prefix. A WIDTH of 0 passes, and then
// every text of the field must be empty.
void CheckFieldType(const PacketField& field) {
  switch (field.type) {
    case kSignedInteger:
    case kUnsignedInteger:
      if (field.varying || (field.size != 1 && field.size != 2 && field.size != 4)) {
        RefuseField(field, "has an integer size of " + std::to_string(field.size));
      }
      return;
    case kFloat:
      if (field.varying || field.size != 8) RefuseField(field, "has a float size of " + std::to_string(field.size));
      return;
    case kText:
      if (!field.varying || (field.size != 1 && field.size != 2 && field.size != 4)) {
        RefuseField(field, "has an unsupported text layout");
      }
      // The width bounds every text the field holds.
      if (!TextWidth(field)) RefuseField(field, "has no width");
      return;
    default:
      RefuseField(field, "has the unsupported type " + std::to_string(field.type));
  }
}

// Layout: name length (1 to 255), name, size, type word, attribute word, property count,
// properties. That is at least 10 bytes, which CheckHeader counts on.
PacketField ReadField(Reader& in) {
  const char* where = "a field descriptor";
  PacketField field;
  const std::uint8_t nameLength = in.u8(where);
  if (nameLength == 0) throw EPacketError("Invalid data packet: a field has an empty name");
  field.name = in.text(nameLength, where);
  field.size = in.u16(where);
  const std::uint16_t typeWord = in.u16(where);
  // Bit 0x40 of the type word marks a varying layout; any other high bits are ignored.
  field.type = static_cast<std::uint8_t>(typeWord & 0x3F);
  field.varying = (typeWord & kVaryingFlag) != 0;
  field.attributes = in.u16(where);
  field.properties = ReadProperties(in, in.u16(where), where);
  CheckFieldType(field);
  return field;
}

// Steps over one stored value, checking that all of it is there.
void SkipValue(Reader& in, const PacketField& field) {
  const char* where = "a row";
  // For text, the length prefix is read first and then that many bytes are taken. For numbers, the
  // fixed size is taken.
  in.take(field.type == kText ? in.unsignedOf(field.size, where) : field.size, where);
}

[[noreturn]] void RefuseTruncatedRow() { throw EPacketError("Invalid data packet: truncated inside a row"); }

// Walks the rows from `at` to `end`, checking each and noting where each starts:
// every value there, no change record, no text wider than its field. Runs
// over every cell of the file at start-up, so it works from a compact table of
// the fields and steps over four present numbers at once.
void WalkRows(const unsigned char* const bytes, const unsigned char* at, const unsigned char* const end,
              const std::vector<PacketField>& fields, std::size_t rowCount, std::vector<std::size_t>& rowStarts) {
  struct Layout {
    std::uint16_t size;  // a number's length, or a text's length prefix
    bool text;
    std::uint64_t width;
  };
  std::vector<Layout> layouts;
  layouts.reserve(fields.size());
  for (const PacketField& field : fields) {
    // A text field without a usable WIDTH gets 0 here, but CheckFieldType has already refused such
    // fields before any row is walked.
    layouts.push_back({field.size, field.type == kText, TextWidth(field).value_or(0)});
  }
  // A status byte covers four fields; where all four are numbers, a zero byte
  // (all four present) means their lengths together. 0: not such a group.
  const std::size_t statusBytes = StatusBytes(fields.size());
  std::vector<std::size_t> numberGroups(statusBytes, 0);
  // Only complete groups of four get a sum. Example: sizes 4, 4, 2, 1 give 11, so a zero status
  // byte skips 11 bytes at once. A trailing group of fewer than four fields is always walked field
  // by field.
  for (std::size_t g = 0; g < fields.size() / 4; ++g) {
    std::size_t sum = 0;
    bool numbers = true;
    for (std::size_t f = 4 * g; f < 4 * g + 4; ++f) {
      numbers = numbers && !layouts[f].text;
      sum += layouts[f].size;
    }
    if (numbers) numberGroups[g] = sum;
  }

  // Every row is a row status byte, the status area and then the present values in field order.
  for (std::size_t r = 0; r < rowCount; ++r) {
    if (static_cast<std::size_t>(end - at) < 1 + statusBytes) RefuseTruncatedRow();
    ++at;  // row status
    // The recorded offset is that of the status area, just after the row status byte, which is
    // stepped over unread.
    rowStarts.push_back(static_cast<std::size_t>(at - bytes));
    const unsigned char* const status = at;
    at += statusBytes;
    for (std::size_t f = 0; f < fields.size();) {
      // The fast path needs the whole status byte to be zero. A byte with even one null or change
      // record falls through to the field-by-field path.
      if (f % 4 == 0 && status[f / 4] == 0 && numberGroups[f / 4] != 0) {
        if (static_cast<std::size_t>(end - at) < numberGroups[f / 4]) RefuseTruncatedRow();
        at += numberGroups[f / 4];
        f += 4;
        continue;
      }
      const unsigned bits = StatusOf(status, f);
      if (bits == 1) {
        ++f;
        continue;
      }
      // Bits 2 and 3 are refused here, so every row a view keeps has only 0 or 1 in its status.
      // Cell and RowCell rely on that when they treat any nonzero as null.
      if (bits != 0) throw EPacketError("Invalid data packet: a row holds a change record");
      const Layout& layout = layouts[f];
      if (static_cast<std::size_t>(end - at) < layout.size) RefuseTruncatedRow();
      if (layout.text) {
        // layout.size bytes were checked just above, so reading the prefix stays in bounds.
        const std::uint64_t length = ReadLittleEndian(at, layout.size);
        at += layout.size;
        if (length > layout.width) {
          RefuseField(fields[f], "holds a text longer than its width of " + std::to_string(layout.width));
        }
        // The cast compares as 64-bit, so a prefix as large as 4 bytes can never wrap the
        // comparison.
        if (static_cast<std::uint64_t>(end - at) < length) RefuseTruncatedRow();
        at += length;
      } else {
        at += layout.size;
      }
      ++f;
    }
  }
  // Leftover bytes make the packet ill-formed even when every row checked out.
  if (at != end) throw EPacketError("Invalid data packet: bytes after the last row");
}

// Assumes the field passed CheckFieldType; otherwise the default branch would read any unknown
// type as text.
PacketCell ReadCell(Reader& in, const PacketField& field) {
  const char* where = "a row";
  switch (field.type) {
    case kSignedInteger:
      // Unsigned integers of at most 4 bytes always fit in int64, so both integer types come back
      // as int64_t.
      return SignExtend(in.unsignedOf(field.size, where), field.size);
    case kUnsignedInteger:
      return static_cast<std::int64_t>(in.unsignedOf(field.size, where));
    case kFloat:
      // The eight bytes are taken as the bits of an IEEE double, not converted from an integer.
      return std::bit_cast<double>(in.unsignedOf(8, where));
    default:  // kText, the only other type CheckFieldType lets through
      return in.text(in.unsignedOf(field.size, where), where);
  }
}

}  // namespace

// A text cell views the value's own string, so the value must outlive the cell.
PacketCell CellOf(const PacketValue& value) {
  return std::visit([](const auto& v) -> PacketCell { return v; }, value);
}

// Example: a WIDTH of unsigned type holding bytes 28 00 gives 40. A float, boolean or negative
// WIDTH gives nothing.
std::optional<std::uint64_t> TextWidth(const PacketField& field) {
  const std::optional<PropertyResult> width = PropertyValue(field.properties, "WIDTH");
  const auto* characters = width ? std::get_if<std::int64_t>(&*width) : nullptr;
  if (characters == nullptr || *characters < 0) return std::nullopt;
  return static_cast<std::uint64_t>(*characters);
}

// Text is copied into a std::string so the value no longer depends on the packet bytes.
PacketValue ValueOf(const PacketCell& cell) {
  return std::visit(
      [](const auto& v) -> PacketValue {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
          return std::string(v);
        } else {
          return v;
        }
      },
      cell);
}

// The Reader is limited to kHeaderLength bytes, which the length test has just shown are present.
void CheckHeader(const void* header, std::uint64_t length) {
  if (header == nullptr || length < kHeaderLength) throw EPacketError("Invalid data packet: shorter than its header");
  Reader in(static_cast<const unsigned char*>(header), kHeaderLength);
  const char* where = "the header";
  if (in.u32(where) != kSignature) throw EPacketError("Invalid data packet: wrong signature");
  // Header words 1 and 2 are read past without being checked.
  in.u32(where);  // header word 1
  if (in.u32(where) != kHeaderLength) throw EPacketError("Invalid data packet: unsupported header length");
  if (length > kMaxPacketLength) throw EPacketError("Invalid data packet: larger than 1 GiB");
  // Both counts are bounded by the smallest room they need before ReadPacket reserves anything for
  // them.
  const std::uint64_t fieldCount = in.u16(where);
  const std::uint64_t rowCount = in.u32(where);
  in.u32(where);  // header word 2
  const std::uint64_t dataOffset = in.u16(where);
  // A descriptor takes at least 10 bytes, a row its status byte and status area.
  if (fieldCount > (length - kHeaderLength) / 10) {
    throw EPacketError("Invalid data packet: truncated inside a field descriptor");
  }
  // Example: 5 fields give 1 + 2 = 3 bytes a row, so 30 bytes after the data offset allow at most
  // 10 rows. When dataOffset is past length the test is skipped, but ReadPacket's position check
  // then fails.
  if (dataOffset <= length && rowCount > (length - dataOffset) / (1 + StatusBytes(fieldCount))) {
    throw EPacketError("Invalid data packet: truncated inside a row");
  }
}

// The header is read twice: CheckHeader checks it, and this function takes the counts again from
// position 12.
PacketView ReadPacket(const void* bytes, std::size_t length,
                      const std::function<void(const std::vector<PacketField>&)>& checkFields) {
  CheckHeader(bytes, length);
  PacketView view;
  view.bytes_ = static_cast<const unsigned char*>(bytes);
  view.length_ = length;
  Reader in(view.bytes_, length, 12);
  const std::size_t fieldCount = in.u16("the header");
  const std::size_t rowCount = in.u32("the header");
  in.u32("the header");  // header word 2
  const std::size_t dataOffset = in.u16("the header");

  view.fields_.reserve(fieldCount);
  for (std::size_t i = 0; i < fieldCount; ++i) view.fields_.push_back(ReadField(in));

  view.properties_ = ReadProperties(in, in.u16("the dataset properties"), "the dataset properties");
  // Descriptors and properties must end exactly where the rows are declared to start.
  if (in.position() != dataOffset) throw EPacketError("Invalid data packet: data offset does not match its layout");
  // The caller's check runs before the full row walk, so a refused layout costs no walk over the
  // rows.
  if (checkFields) checkFields(view.fields_);

  // CheckHeader has made sure that the rows at their smallest fit in what is left.
  view.rowStarts_.reserve(rowCount);
  // rowStarts_ is filled only by this walk, so every offset in a returned view belongs to a
  // checked row.
  WalkRows(view.bytes_, view.bytes_ + in.position(), view.bytes_ + length, view.fields_, rowCount, view.rowStarts_);
  return view;
}

// There is no bound on f: column must be below the field count, as Packet.h requires, or the walk
// runs past the row's fields.
PacketCell PacketView::Cell(std::size_t row, std::size_t column) const {
  Reader in(bytes_, length_, rowStarts_[row]);
  const unsigned char* status = in.take(StatusBytes(fields_.size()), "a row");
  for (std::size_t f = 0;; ++f) {
    // Any nonzero status counts as null, since WalkRows has refused change records in every row of
    // the view.
    const bool isNull = StatusOf(status, f) != 0;
    if (f == column) return isNull ? PacketCell{} : ReadCell(in, fields_[f]);
    if (!isNull) SkipValue(in, fields_[f]);
  }
}

// The cache is mutable state shared by every call on this view, so concurrent RowCell calls would
// race on it.
PacketCell PacketView::RowCell(std::size_t row, std::size_t column) const {
  Reader rowStart(bytes_, length_, rowStarts_[row]);
  const unsigned char* status = rowStart.take(StatusBytes(fields_.size()), "a row");
  // Moving to a new row throws away the old offsets and keeps only where field 0's value begins.
  if (walkedRow_ != row) {
    walkedRow_ = row;
    valueStarts_.assign(1, rowStart.position());
  }
  // valueStarts_[f] is where field f's value starts (or would, when it is null).
  while (valueStarts_.size() <= column) {
    // Fills in offsets only up to the column asked for. Asking for column 3 and then column 1 of
    // the same row walks nothing more; asking for column 5 next walks only fields 3 and 4.
    const std::size_t f = valueStarts_.size() - 1;
    Reader in(bytes_, length_, valueStarts_.back());
    if (StatusOf(status, f) == 0) SkipValue(in, fields_[f]);
    valueStarts_.push_back(in.position());
  }
  if (StatusOf(status, column) != 0) return {};
  Reader in(bytes_, length_, valueStarts_[column]);
  return ReadCell(in, fields_[column]);
}

// Null cells keep the monostate that the vector's construction puts in them.
std::vector<PacketCell> PacketView::Cells(std::size_t row) const {
  Reader in(bytes_, length_, rowStarts_[row]);
  const unsigned char* status = in.take(StatusBytes(fields_.size()), "a row");
  std::vector<PacketCell> cells(fields_.size());
  for (std::size_t f = 0; f < fields_.size(); ++f) {
    if (StatusOf(status, f) == 0) cells[f] = ReadCell(in, fields_[f]);
  }
  return cells;
}

// The copies own their text, so the bytes are only needed during this call.
Packet DecodePacket(const void* bytes, std::size_t length) {
  const PacketView view = ReadPacket(bytes, length);
  Packet packet{view.Fields(), view.Properties(), {}};
  packet.rows.reserve(view.RowCount());
  for (std::size_t r = 0; r < view.RowCount(); ++r) {
    const std::vector<PacketCell> cells = view.Cells(r);
    PacketRow& row = packet.rows.emplace_back();
    row.reserve(cells.size());
    for (const PacketCell& cell : cells) row.push_back(ValueOf(cell));
  }
  return packet;
}

// Only the first property with the name counts. Matching is by exact bytes.
std::optional<PropertyResult> PropertyValue(const std::vector<PacketProperty>& properties, std::string_view name) {
  for (const PacketProperty& property : properties) {
    if (property.name != name) continue;
    const std::string& v = property.value;
    const auto little = [&](std::size_t size) {
      return ReadLittleEndian(reinterpret_cast<const unsigned char*>(v.data()), size);
    };
    switch (property.type) {
      case kSignedInteger:
        // Signed values may take 8 bytes. Unsigned ones stop at 4, so their value always fits in
        // int64_t.
        if (v.size() == 1 || v.size() == 2 || v.size() == 4 || v.size() == 8)
          return SignExtend(little(v.size()), v.size());
        break;
      case kUnsignedInteger:
        if (v.size() == 1 || v.size() == 2 || v.size() == 4) return static_cast<std::int64_t>(little(v.size()));
        break;
      case kBoolean:
        // A boolean is true when its 2-byte value is nonzero.
        if (v.size() == 2) return little(2) != 0;
        break;
      case kFloat:
        if (v.size() == 8) return std::bit_cast<double>(little(8));
        break;
      case kText:
        // Text ends at its first zero byte, or uses the whole value when there is none;
        // TextProperty writes exactly one zero at the end.
        return v.substr(0, v.find('\0'));
      default:
        break;
    }
    // This also covers a known type whose size does not match, such as a 3-byte integer.
    return v;  // a value the decoder does not interpret: its bytes as they are
  }
  return std::nullopt;
}

}  // namespace packet
