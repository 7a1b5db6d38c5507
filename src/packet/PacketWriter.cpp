/*
 * Turns an owning Packet into the bytes that ReadPacket accepts. EncodePacket writes the header
 * with a placeholder data offset, then each field descriptor after CheckFieldLayout has approved
 * it, then the dataset properties. It then patches the offset and writes each row as a status
 * byte, a null bitmap and the present values through PutValue. Every refusal throws
 * std::invalid_argument, not EPacketError. The Property helpers build WIDTH, LCID and text
 * properties in the form PropertyValue and TextWidth decode.
 */
#include "packet/PacketWriter.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

#include "packet/LittleEndian.h"

namespace packet {
namespace {

// Every refusal leaves the output unreturned, so a failed call never yields a partial packet.
[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument("Cannot encode data packet: " + why); }

std::string LittleBytes(std::uint64_t value, std::size_t size) {
  std::string bytes;
  AppendLittleEndian(bytes, value, size);
  return bytes;
}

// Example: size 2 gives 65535. Sizes of 8 and above are handled apart because shifting a 64-bit
// value by 64 is undefined.
std::uint64_t LargestUnsigned(std::size_t size) {
  return size >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * size)) - 1;
}

// Checks each length against the width of its prefix before writing. Name length is 1 byte, value
// size and type word are 2 bytes each, and type codes must fit in six bits.
void PutProperties(std::string& out, const std::vector<PacketProperty>& properties, const std::string& owner) {
  if (properties.size() > 0xFFFF) Refuse(owner + " has more than 65535 properties");
  AppendLittleEndian(out, properties.size(), 2);
  for (const PacketProperty& property : properties) {
    if (property.name.size() > 0xFF) Refuse("property name '" + property.name + "' is longer than 255 bytes");
    if (property.value.size() > 0xFFFF) Refuse("property '" + property.name + "' is longer than 65535 bytes");
    if (property.type > 0x3F) Refuse("property '" + property.name + "' has a type code above 63");
    AppendLittleEndian(out, property.name.size(), 1);
    out += property.name;
    AppendLittleEndian(out, property.value.size(), 2);
    AppendLittleEndian(out, property.type, 2);
    out += property.value;
  }
}

// Only the layouts DecodePacket reads as field values are written.
void CheckFieldLayout(const PacketField& field) {
  // Accepts exactly the layouts CheckFieldType accepts on reading, so anything written here can be
  // read back.
  if (field.name.empty() || field.name.size() > 0xFF) Refuse("a field name must have 1 to 255 bytes");
  const bool integerSize = field.size == 1 || field.size == 2 || field.size == 4;
  bool writable = false;
  switch (field.type) {
    case kSignedInteger:
    case kUnsignedInteger:
      writable = !field.varying && integerSize;
      break;
    case kFloat:
      writable = !field.varying && field.size == 8;
      break;
    case kText:
      writable = field.varying && integerSize;
      break;
    default:
      break;
  }
  if (!writable) {
    Refuse("field '" + field.name + "' has type " + std::to_string(field.type) + ", size " +
           std::to_string(field.size) + (field.varying ? ", varying" : "") + ", which cannot be written");
  }
  // A WIDTH of 0 passes, leaving the field able to hold only empty texts.
  if (field.type == kText && !TextWidth(field)) Refuse("text field '" + field.name + "' has no WIDTH");
}

void PutField(std::string& out, const PacketField& field) {
  AppendLittleEndian(out, field.name.size(), 1);
  out += field.name;
  AppendLittleEndian(out, field.size, 2);
  AppendLittleEndian(out, field.type | (field.varying ? kVaryingFlag : 0), 2);
  AppendLittleEndian(out, field.attributes, 2);
  PutProperties(out, field.properties, "field '" + field.name + "'");
}

// The longest text a field takes: what its length prefix can count, narrowed by its WIDTH.
std::uint64_t LongestText(const PacketField& field) {
  // Example: a 1-byte prefix with a WIDTH of 300 gives min(255, 300) = 255.
  return std::min(LargestUnsigned(field.size), TextWidth(field).value_or(0));
}

void PutValue(std::string& out, const PacketField& field, const PacketValue& value, std::uint64_t longestText,
              std::size_t row) {
  const auto refuse = [&](const std::string& why) {
    Refuse("row " + std::to_string(row) + ", field '" + field.name + "': " + why);
  };
  switch (field.type) {
    case kSignedInteger:
    case kUnsignedInteger: {
      const auto* integer = std::get_if<std::int64_t>(&value);
      if (integer == nullptr) refuse("expects an integer");
      const unsigned bits = 8 * field.size;
      const bool isSigned = field.type == kSignedInteger;
      // Field sizes are at most 4 here, so the shifts stay within int64. A 4-byte unsigned field
      // allows 0 to 4294967295.
      const std::int64_t lowest = isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
      const std::int64_t highest = isSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
      if (*integer < lowest || *integer > highest) {
        refuse(std::to_string(*integer) + " does not fit in " + std::to_string(field.size) + " bytes");
      }
      // Casting to unsigned keeps the two's complement bits, so a signed -1 in 2 bytes is written
      // as FF FF.
      AppendLittleEndian(out, static_cast<std::uint64_t>(*integer), field.size);
      return;
    }
    case kFloat: {
      const auto* number = std::get_if<double>(&value);
      if (number == nullptr) refuse("expects a float");
      AppendLittleEndian(out, std::bit_cast<std::uint64_t>(*number), 8);
      return;
    }
    default: {  // kText, the only other layout CheckFieldLayout lets through
      const auto* text = std::get_if<std::string>(&value);
      if (text == nullptr) refuse("expects a text");
      // Example: with a 1-byte prefix and WIDTH 40, a 41-byte text is refused even though the
      // prefix could count it.
      if (text->size() > longestText) {
        refuse("a text of " + std::to_string(text->size()) + " bytes is longer than the field takes (" +
               std::to_string(longestText) + ")");
      }
      AppendLittleEndian(out, text->size(), field.size);
      out += *text;
      return;
    }
  }
}

}  // namespace

std::string EncodePacket(const Packet& packet) {
  const std::size_t fieldCount = packet.fields.size();
  if (fieldCount > 0xFFFF) Refuse("more than 65535 fields");
  // The row count is written into a 4-byte header slot.
  if (packet.rows.size() > 0xFFFFFFFF) Refuse("more than 4294967295 rows");

  std::string out;
  AppendLittleEndian(out, kSignature, 4);
  // The two header words are written as 1 and 3, and the reader only steps over them.
  AppendLittleEndian(out, 1, 4);  // header word 1
  AppendLittleEndian(out, kHeaderLength, 4);
  AppendLittleEndian(out, fieldCount, 2);
  AppendLittleEndian(out, packet.rows.size(), 4);
  AppendLittleEndian(out, 3, 4);  // header word 2
  // The offset's position is remembered so it can be filled in once the header's variable part has
  // been written.
  const std::size_t dataOffsetAt = out.size();
  AppendLittleEndian(out, 0, 2);  // data offset, known once the descriptors and properties are written

  std::vector<std::uint64_t> longestText(fieldCount, 0);
  for (std::size_t k = 0; k < fieldCount; ++k) {
    const PacketField& field = packet.fields[k];
    // Each field is checked before it is written, so a bad field stops encoding before any of its
    // bytes reach the output.
    CheckFieldLayout(field);
    PutField(out, field);
    if (field.type == kText) longestText[k] = LongestText(field);
  }
  PutProperties(out, packet.properties, "the dataset");
  // Example: if the descriptors and properties end at byte 70000, encoding stops, because the
  // 2-byte offset cannot hold 70000.
  if (out.size() > 0xFFFF) Refuse("the rows would begin past byte 65535, beyond the data offset's reach");
  out.replace(dataOffsetAt, 2, LittleBytes(out.size(), 2));

  // This is the same status size the reader computes with StatusBytes.
  const std::size_t statusBytes = (2 * fieldCount + 7) / 8;
  for (std::size_t r = 0; r < packet.rows.size(); ++r) {
    const PacketRow& row = packet.rows[r];
    if (row.size() != fieldCount) {
      Refuse("row " + std::to_string(r) + " has " + std::to_string(row.size()) + " values for " +
             std::to_string(fieldCount) + " fields");
    }
    // A zero row status and zeroed status bits mean every field starts out present. Nulls set
    // their bits below, and no change record is ever written.
    out.push_back(0);  // row status: unchanged
    const std::size_t statusAt = out.size();
    out.append(statusBytes, '\0');
    for (std::size_t k = 0; k < fieldCount; ++k) {
      const PacketField& field = packet.fields[k];
      if (std::holds_alternative<std::monostate>(row[k])) {
        // Only encoding enforces kRequired; ReadPacket accepts a null in a required field.
        if (field.attributes & kRequired) {
          Refuse("row " + std::to_string(r) + " holds a null in the required field '" + field.name + "'");
        }
        // Example: a null in field 5 sets value 1 in bits 2 and 3 of the second status byte, so
        // that byte becomes 0x04.
        out[statusAt + k / 4] = static_cast<char>(out[statusAt + k / 4] | (1 << (2 * (k % 4))));
        continue;
      }
      PutValue(out, field, row[k], longestText[k], r);
    }
  }
  return out;
}

// Written as a 2-byte unsigned integer, which TextWidth reads back as the width.
PacketProperty WidthProperty(std::uint16_t width) { return {"WIDTH", kUnsignedInteger, LittleBytes(width, 2)}; }

// The cast keeps the two's complement bits, and the reader's 4-byte sign extension restores a
// negative identifier.
PacketProperty LcidProperty(std::int32_t lcid) {
  return {"LCID", kSignedInteger, LittleBytes(static_cast<std::uint32_t>(lcid), 4)};
}

// A zero byte is refused because PropertyValue would cut the text there. The single zero added at
// the end marks where the text stops.
PacketProperty TextProperty(std::string name, std::string_view text) {
  if (text.find('\0') != std::string_view::npos) Refuse("text property '" + name + "' holds a zero byte");
  std::string value(text);
  value.push_back('\0');
  return {std::move(name), kText, std::move(value)};
}

}  // namespace packet
