/*
 * Checks the packet decoder against packets made in two ways: tables sent through EncodePacket and
 * read back, and layouts built byte by byte with PacketBytes that the encoder will not write. A
 * packet is a 24-byte header, the field descriptors with their properties, a 16-bit count of
 * dataset properties followed by those properties, and then the rows. Each row is a status byte,
 * then two status bits per field packed four fields to a byte, where 01 marks a null, then the
 * present values in field order. The tests cover whole-packet decoding, single-cell reads through
 * PacketView, integer and text widths, and property types. They also cover the refusal message for
 * every truncation, malformed headers and values, CheckHeader's early checks and ReadPacket's
 * field callback.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "PacketBytes.h"
#include "TestFields.h"
#include "packet/Packet.h"
#include "packet/PacketWriter.h"

namespace {

using packet::DecodePacket;
using packet::EPacketError;
using packet::Packet;
using packet::PacketRow;
using packet::PacketValue;

// A small food table: a required number, a description, an amount that may be null.
Packet FoodTable() {
  Packet table;
  table.fields = {IntegerField("NDB_NO", packet::kSignedInteger, 4, packet::kRequired), TextField("DES_", 200),
                  FloatField("FAT")};
  table.properties = {packet::LcidProperty(1033)};
  table.rows = {{std::int64_t{1001}, std::string("Butter, salted"), 81.11},
                {std::int64_t{9326}, std::string("Watermelon, raw"), PacketValue{}}};
  return table;
}

std::size_t DataOffsetOf(const std::string& bytes) {
  // Reads header bytes 22 and 23 as a little-endian 16-bit offset, for example 0x5b, 0x00 gives
  // 91. The string must hold at least the 24-byte header.
  return static_cast<unsigned char>(bytes[22]) | static_cast<unsigned char>(bytes[23]) << 8;
}

TEST(DecodePacket, ReadsDescriptorsPropertiesAndRows) {
  const Packet decoded = Decode(packet::EncodePacket(FoodTable()));

  ASSERT_EQ(decoded.fields.size(), 3u);
  EXPECT_EQ(decoded.fields[0].name, "NDB_NO");
  EXPECT_EQ(decoded.fields[0].type, packet::kSignedInteger);
  EXPECT_EQ(decoded.fields[0].size, 4);
  EXPECT_EQ(decoded.fields[0].attributes, packet::kRequired);
  EXPECT_FALSE(decoded.fields[0].varying);
  EXPECT_EQ(decoded.fields[1].type, packet::kText);
  EXPECT_TRUE(decoded.fields[1].varying);
  // For a varying field, size is the width of the length prefix; the text's maximum length is
  // carried by the WIDTH property instead.
  EXPECT_EQ(decoded.fields[1].size, 1);
  EXPECT_EQ(packet::PropertyValue(decoded.fields[1].properties, "WIDTH"), packet::PropertyResult{std::int64_t{200}});
  EXPECT_EQ(decoded.fields[2].type, packet::kFloat);
  EXPECT_EQ(packet::PropertyValue(decoded.properties, "LCID"), packet::PropertyResult{std::int64_t{1033}});
  EXPECT_EQ(decoded.rows, FoodTable().rows);
}

TEST(DecodePacket, RowWithItsFirstFieldNullCarriesOnlyTheOthers) {
  // The status-area byte 0x01 sets field 0's bit pair to 01, so no NDB_NO bytes follow. The row
  // continues straight into DES_'s 1-byte prefix (3) and then the 8-byte double.
  const std::string bytes = PacketBytes()
                                .Header(3, 1)
                                .Field("NDB_NO", 4, packet::kSignedInteger)
                                .Field("DES_", 1, packet::kText | packet::kVaryingFlag, 1)
                                .Property("WIDTH", packet::kUnsignedInteger, std::string("\xc8\0", 2))
                                .Field("FAT", 8, packet::kFloat)
                                .U16(0)
                                .DataOffsetHere()
                                .U8(0)     // row status
                                .U8(0x01)  // field 0 null
                                .U8(3)
                                .Bytes("Egg")
                                .Bytes(std::string("\0\0\0\0\0\0\xf8\x3f", 8))  // 1.5
                                .str();
  const Packet decoded = Decode(bytes);
  ASSERT_EQ(decoded.rows.size(), 1u);
  EXPECT_EQ(decoded.rows[0], (PacketRow{PacketValue{}, std::string("Egg"), 1.5}));
}

// Writer and reader agree on where each field's status bits stand, across several status bytes.
TEST(DecodePacket, NullAtEveryPositionOfAWideRow) {
  constexpr int kFields = 11;  // three status bytes, the last one partly used
  Packet table;
  // Eleven fields need 22 status bits, so field 10's pair sits in bits 4-5 of the third status
  // byte.
  for (int k = 0; k < kFields; ++k)
    table.fields.push_back(IntegerField("F" + std::to_string(k), packet::kSignedInteger, 2));
  // For each k, one row has only field k null and one row has only field k set. Together they flip
  // every bit pair of every status byte both ways. For k = 0, -k is simply 0.
  for (int k = 0; k < kFields; ++k) {
    PacketRow onlyThisNull(kFields), onlyThisSet(kFields);  // all null
    for (int j = 0; j < kFields; ++j) {
      if (j != k) onlyThisNull[j].emplace<std::int64_t>(j);
    }
    onlyThisSet[k].emplace<std::int64_t>(-k);
    table.rows.push_back(onlyThisNull);
    table.rows.push_back(onlyThisSet);
  }
  EXPECT_EQ(Decode(packet::EncodePacket(table)).rows, table.rows);
}

// Texts and numbers in turn, with nulls among them and a text whose length
// takes two bytes.
Packet WideTable() {
  Packet wide;
  for (int k = 0; k < 6; ++k) {
    wide.fields.push_back(k % 2 == 0 ? TextField("T" + std::to_string(k), 300, 2)
                                     : FloatField("F" + std::to_string(k)));
  }
  wide.rows = {{std::string("a"), 1.0, PacketValue{}, PacketValue{}, std::string(260, 'x'), -2.5},
               {PacketValue{}, PacketValue{}, std::string(), 3.0, PacketValue{}, PacketValue{}}};
  return wide;
}

// Each cell read on its own, by walking its row past the values and nulls before it,
// equals what was written; texts are read in place from the packet's bytes.
TEST(ReadPacket, ReadsAnySingleCellInPlace) {
  for (const Packet& table : {FoodTable(), WideTable()}) {
    const std::string bytes = packet::EncodePacket(table);
    const packet::PacketView view = packet::ReadPacket(bytes.data(), bytes.size());
    ASSERT_EQ(view.RowCount(), table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      for (std::size_t c = 0; c < table.fields.size(); ++c) {
        const packet::PacketCell cell = view.Cell(r, c);
        EXPECT_EQ(cell, packet::CellOf(table.rows[r][c])) << r << "," << c;
        // The text's pointer must lie strictly after the start of the buffer, since the header
        // comes first, and its end must lie within the buffer. Empty texts are skipped because
        // their pointer need not point into the packet.
        if (const auto* text = std::get_if<std::string_view>(&cell); text != nullptr && !text->empty()) {
          EXPECT_TRUE(text->data() > bytes.data() && text->data() + text->size() <= bytes.data() + bytes.size());
        }
      }
    }
  }
}

// A cell read through the row's kept offsets reads the same whatever was read
// before it: cells further back in its row, another row's cells in between,
// the same cell twice.
TEST(ReadPacket, ReadsRowCellsInAnyOrder) {
  const Packet table = WideTable();
  const std::string bytes = packet::EncodePacket(table);
  struct Read {
    std::size_t row;
    std::size_t column;
  };
  // Each order tests a different path: the first reads one row backwards, the second alternates
  // between rows, and the third repeats a cell and then returns to earlier cells.
  const std::vector<std::vector<Read>> orders = {
      {{0, 5}, {0, 4}, {0, 1}, {0, 0}},
      {{0, 2}, {1, 2}, {0, 4}, {1, 5}, {0, 1}, {1, 3}},
      {{1, 3}, {1, 3}, {1, 0}, {1, 4}, {0, 4}, {0, 5}},
  };
  for (const std::vector<Read>& order : orders) {
    // A fresh view is made per order, so each order begins with no offsets kept from an earlier
    // one.
    const packet::PacketView view = packet::ReadPacket(bytes.data(), bytes.size());
    for (const Read& read : order) {
      EXPECT_EQ(view.RowCell(read.row, read.column), packet::CellOf(table.rows[read.row][read.column]))
          << "order starting at " << order.front().row << "," << order.front().column << ": cell " << read.row << ","
          << read.column;
    }
  }
}

// The length of valueBytes becomes the field size, and expected is the value after sign or zero
// extension.
struct IntegerCase {
  const char* name;
  std::uint8_t type;
  std::string valueBytes;
  std::int64_t expected;
};
void PrintTo(const IntegerCase& c, std::ostream* out) { *out << c.name; }

class IntegerValues : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerValues, DecodeBySizeAndSignedness) {
  const IntegerCase& c = GetParam();
  // The row is a status byte 0, then status area 0 (the field is present), then the raw
  // little-endian value.
  const std::string bytes = PacketBytes()
                                .Header(1, 1)
                                .Field("N", static_cast<std::uint16_t>(c.valueBytes.size()), c.type)
                                .U16(0)
                                .DataOffsetHere()
                                .U8(0)
                                .U8(0)
                                .Bytes(c.valueBytes)
                                .str();
  EXPECT_EQ(Decode(bytes).rows.at(0).at(0), PacketValue{c.expected});
}

// Only sizes 1, 2 and 4 appear here. For example, d2 db ff ff is 0xffffdbd2, which is -9262 when
// signed, while ff ff ff ff read unsigned stays 4294967295.
INSTANTIATE_TEST_SUITE_P(
    DecodePacket, IntegerValues,
    testing::Values(IntegerCase{"Signed1Negative", packet::kSignedInteger, "\xff", -1},
                    IntegerCase{"Signed1Lowest", packet::kSignedInteger, "\x80", -128},
                    IntegerCase{"Signed1Highest", packet::kSignedInteger, "\x7f", 127},
                    IntegerCase{"Signed2Negative", packet::kSignedInteger, "\xfe\xff", -2},
                    IntegerCase{"Signed2Lowest", packet::kSignedInteger, std::string("\x00\x80", 2), -32768},
                    IntegerCase{"Signed4Negative", packet::kSignedInteger, "\xd2\xdb\xff\xff", -9262},
                    IntegerCase{"Signed4Lowest", packet::kSignedInteger, std::string("\0\0\0\x80", 4), -2147483648LL},
                    IntegerCase{"Signed4Food", packet::kSignedInteger, std::string("\x6e\x24\0\0", 4), 9326},
                    IntegerCase{"Unsigned1High", packet::kUnsignedInteger, "\xff", 255},
                    IntegerCase{"Unsigned2High", packet::kUnsignedInteger, "\xff\xff", 65535},
                    IntegerCase{"Unsigned4High", packet::kUnsignedInteger, "\xff\xff\xff\xff", 4294967295LL},
                    IntegerCase{"Unsigned4Little", packet::kUnsignedInteger, std::string("\x01\x02\x03\x04", 4),
                                0x04030201}),
    [](const testing::TestParamInfo<IntegerCase>& info) { return std::string(info.param.name); });

TEST(DecodePacket, TextKeepsItsBytesWithEveryPrefixWidth) {
  Packet table;
  // The fields use 1-, 2- and 4-byte length prefixes. A 255-byte text is the longest a 1-byte
  // prefix can count, and the 300-byte texts need the wider prefixes.
  table.fields = {TextField("A", 255), TextField("B", 300, 2), TextField("C", 300, 4)};
  const std::string longText(300, 'x');
  // A byte above 0x7f and embedded zero bytes must come back unchanged, so texts are kept as raw
  // bytes.
  table.rows = {{std::string(), std::string("caf\xe9"), std::string("\0zero\0", 6)},
                {std::string(255, 'y'), longText, longText}};
  EXPECT_EQ(Decode(packet::EncodePacket(table)).rows, table.rows);
}

TEST(DecodePacket, FloatsAreTheNearestDoubles) {
  Packet table;
  table.fields = {FloatField("gm_wt")};
  for (const double grams : {28.35, 14.175, 264.81, 0.1, 8399.0, -0.0, 1e-300}) table.rows.push_back({grams});
  const Packet decoded = Decode(packet::EncodePacket(table));
  ASSERT_EQ(decoded.rows.size(), table.rows.size());
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const double expected = std::get<double>(table.rows[r][0]);
    const double actual = std::get<double>(decoded.rows[r][0]);
    // The values are compared bit for bit, because == would treat -0.0 and 0.0 as equal and hide a
    // lost sign.
    EXPECT_EQ(std::memcmp(&expected, &actual, sizeof actual), 0) << expected;
  }
}

// Dataset properties of every type, an uninterpreted one among them, then a field:
// everything after the unknown property is read from the right place.
TEST(DecodePacket, PropertiesOfEveryTypeByName) {
  const std::string bytes = PacketBytes()
                                .Header(1, 1)
                                .Field("N", 1, packet::kSignedInteger, 1)
                                .Property("WIDTH", packet::kUnsignedInteger, "\x05")
                                .U16(9)
                                .Property("INT", packet::kSignedInteger, "\xfb\xff\xff\xff")
                                .Property("UINT", packet::kUnsignedInteger, "\xff\xff")
                                .Property("YES", packet::kBoolean, std::string("\x01\x00", 2))
                                .Property("NO", packet::kBoolean, std::string("\x00\x00", 2))
                                .Property("FLOAT", packet::kFloat, std::string("\0\0\0\0\0\0\xf8\x3f", 8))
                                .Property("TEXT", packet::kText, std::string("en-US\0", 6))
                                .Property("DATE", packet::kDate, std::string("\x1a\x95\x0a\x00", 4))
                                .Property("ODD", 50, "abc")
                                .Property("LCID", packet::kSignedInteger, std::string("\x09\x04\0\0", 4))
                                .DataOffsetHere()
                                .U8(0)
                                .U8(0)
                                .U8(7)
                                .str();
  const Packet decoded = Decode(bytes);
  const auto& properties = decoded.properties;
  using packet::PropertyResult;
  using packet::PropertyValue;
  // fb ff ff ff read as a signed 32-bit value is -5, and LCID's 09 04 00 00 is 0x409, which is
  // 1033.
  EXPECT_EQ(PropertyValue(properties, "INT"), PropertyResult{std::int64_t{-5}});
  EXPECT_EQ(PropertyValue(properties, "UINT"), PropertyResult{std::int64_t{65535}});
  EXPECT_EQ(PropertyValue(properties, "YES"), PropertyResult{true});
  EXPECT_EQ(PropertyValue(properties, "NO"), PropertyResult{false});
  EXPECT_EQ(PropertyValue(properties, "FLOAT"), PropertyResult{1.5});
  // The zero byte that ends the TEXT value is not part of the result.
  EXPECT_EQ(PropertyValue(properties, "TEXT"), PropertyResult{std::string("en-US")});
  // A date is returned as its raw four bytes, not converted.
  EXPECT_EQ(PropertyValue(properties, "DATE"), PropertyResult{std::string("\x1a\x95\x0a\x00", 4)});
  EXPECT_EQ(PropertyValue(properties, "ODD"), PropertyResult{std::string("abc")});
  EXPECT_EQ(PropertyValue(properties, "LCID"), PropertyResult{std::int64_t{1033}});
  EXPECT_EQ(PropertyValue(properties, "MISSING"), std::nullopt);
  EXPECT_EQ(PropertyValue(properties, "lcid"), std::nullopt);  // names match exactly
  EXPECT_EQ(PropertyValue(decoded.fields.at(0).properties, "WIDTH"), PropertyResult{std::int64_t{5}});
  EXPECT_EQ(decoded.rows.at(0).at(0), PacketValue{std::int64_t{7}});
}

// The smallest property there is, 5 bytes: an empty name and no value.
TEST(DecodePacket, AcceptsPropertiesWithoutNameOrValue) {
  // A header with no fields and no rows, followed directly by a dataset property count of 3. Each
  // property is 1 name-length byte, 2 value-length bytes and 2 type bytes.
  const std::string bytes = PacketBytes()
                                .Header(0, 0)
                                .U16(3)
                                .Property("", packet::kBytes, "")
                                .Property("", packet::kBytes, "")
                                .Property("", packet::kBytes, "")
                                .DataOffsetHere()
                                .str();
  EXPECT_EQ(Decode(bytes).properties.size(), 3u);
}

// Decodes the first `length` bytes of `whole` from a buffer of exactly that
// length, so that a read past the cut leaves the allocation (the sanitizer
// build reports it), and expects the refusal `message`.
void ExpectCutRefused(const std::string& whole, std::size_t length, const char* message) {
  // A zero length is allowed here: new[0] yields a valid pointer and the memcpy then copies
  // nothing.
  const std::unique_ptr<std::uint8_t[]> cut(new std::uint8_t[length]);
  std::memcpy(cut.get(), whole.data(), length);
  try {
    DecodePacket(cut.get(), length);
    ADD_FAILURE() << "cut at " << length << " accepted";
  } catch (const EPacketError& error) {
    // The message must match exactly, so a cut caught by the wrong check fails even though an
    // EPacketError was thrown.
    EXPECT_STREQ(error.what(), message) << "cut at " << length;
  }
}

// A packet cut at any byte is refused for the part that was cut, and nothing past
// the cut is read: each prefix lies in a buffer of its own length, so a read
// beyond it leaves the allocation (the sanitizer build reports it) and a bounds
// check that lets one through ends with another message.
TEST(DecodePacket, RefusesEveryTruncationForThePartCut) {
  // The double's bit pattern is written as 8 little-endian bytes by Little.
  const auto float64 = [](double value) { return std::bit_cast<std::uint64_t>(value); };
  PacketBytes bytes;
  bytes.Header(3, 3);
  // This is 24, the size of the header alone.
  const std::size_t headerEnd = bytes.str().size();
  bytes.Field("NDB_NO", 4, packet::kSignedInteger)
      .Field("DES_", 1, packet::kText | packet::kVaryingFlag, 1)
      .Property("WIDTH", packet::kUnsignedInteger, std::string("\xc8\0", 2))
      .Field("FAT", 8, packet::kFloat);
  const std::size_t fieldsEnd = bytes.str().size();
  bytes.U16(1).Property("LCID", packet::kSignedInteger, std::string("\x09\x04\0\0", 4)).DataOffsetHere();
  const std::size_t propertiesEnd = bytes.str().size();
  // Rows: every value; FAT null; NDB_NO null and DES_ empty.
  bytes.U8(0).U8(0x00).U32(1001).U8(6).Bytes("Butter").Little(float64(81.11), 8);
  bytes.U8(0).U8(0x10).U32(9326).U8(15).Bytes("Watermelon, raw");
  bytes.U8(0).U8(0x01).U8(0).Little(float64(0.5), 8);
  const std::string& whole = bytes.str();
  ASSERT_EQ(Decode(whole).rows.size(), 3u);

  // Each entry ends where the next part begins. A cut exactly at a part's end is therefore judged
  // by the following part, so a cut at fieldsEnd lands inside the dataset property count.
  const struct {
    std::size_t end;  // cuts before this byte land in this part
    const char* message;
  } parts[] = {
      {headerEnd, "Invalid data packet: shorter than its header"},
      {fieldsEnd, "Invalid data packet: truncated inside a field descriptor"},
      {propertiesEnd, "Invalid data packet: truncated inside the dataset properties"},
      {whole.size(), "Invalid data packet: truncated inside a row"},
  };
  std::size_t part = 0;
  // Every length from 0 to one short of the whole is tried. For example, length 24 moves past the
  // header entry (24 >= 24) and expects the field-descriptor message.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    while (length >= parts[part].end) ++part;
    ExpectCutRefused(whole, length, parts[part].message);
  }
}

// Present numbers are stepped over four at a time: a cut anywhere in such rows,
// or a byte after them, is found all the same.
TEST(DecodePacket, RefusesEveryCutInsideRowsOfNumbers) {
  Packet table;
  // Nine fields take 18 status bits, which is three status bytes. A full row is 1 + 3 + 36 = 40
  // bytes, and the row with one null is 36.
  for (int k = 0; k < 9; ++k) table.fields.push_back(IntegerField("N" + std::to_string(k), packet::kSignedInteger, 4));
  // With no rows the encoding stops where the rows will begin. The row count is a fixed-width
  // header word, so adding rows later does not move that point.
  const std::size_t rowsStart = packet::EncodePacket(table).size();
  PacketRow full;
  for (int k = 0; k < 9; ++k) full.emplace_back(std::int64_t{k * 1000});
  PacketRow oneNull = full;
  oneNull[5] = PacketValue{};
  table.rows = {full, oneNull, full};
  const std::string whole = packet::EncodePacket(table);
  ASSERT_EQ(Decode(whole).rows, table.rows);
  for (std::size_t length = rowsStart; length < whole.size(); ++length) {
    ExpectCutRefused(whole, length, "Invalid data packet: truncated inside a row");
  }
  const std::string longer = whole + '\0';
  // The whole packet plus one zero byte is decoded from a buffer of exactly that size, so the
  // extra byte must be reported rather than ignored.
  ExpectCutRefused(longer, longer.size(), "Invalid data packet: bytes after the last row");
}

// A null pointer with zero length must be refused, not dereferenced.
TEST(DecodePacket, RefusesNoBytes) { EXPECT_THROW(DecodePacket(nullptr, 0), EPacketError); }

struct MalformedCase {
  const char* name;
  std::string bytes;
};
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedPackets : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPackets, AreRefused) { EXPECT_THROW(Decode(GetParam().bytes), EPacketError); }

// One integer field, one row holding 7: the frame around each fault below.
std::string OneField(std::uint16_t size, std::uint16_t typeWord, std::string_view value) {
  // One field, one row, no dataset properties; the row is status 0, status area 0 (present) and
  // then the value bytes.
  return PacketBytes().Header(1, 1).Field("N", size, typeWord).U16(0).DataOffsetHere().U8(0).U8(0).Bytes(value).str();
}

std::string Patched(std::string bytes, std::size_t at, char byte) {
  // at() throws std::out_of_range if the position lies beyond the packet, so a case built at a
  // wrong position fails loudly.
  bytes.at(at) = byte;
  return bytes;
}

std::vector<MalformedCase> MalformedCases() {
  const std::string food = packet::EncodePacket(FoodTable());
  const std::size_t firstRow = DataOffsetOf(food);
  // With three fields the status area is a single byte. Adding status, status area and NDB_NO's 4
  // bytes therefore lands on DES_'s length prefix, which TextLengthPastTheEnd sets to 255.
  const std::size_t firstDescription = firstRow + 2 + 4;  // status, status area, NDB_NO
  return {
      {"ShorterThanHeader", food.substr(0, 23)},
      {"WrongSignature", Patched(food, 0, '\x97')},
      {"OtherHeaderLength", Patched(food, 8, 25)},
      {"UnknownFieldType", OneField(8, packet::kDecimal, std::string(8, '\0'))},
      {"BooleanField", OneField(2, packet::kBoolean, std::string(2, '\0'))},
      {"BytesField", OneField(2, packet::kBytes | packet::kVaryingFlag, std::string(3, '\0'))},
      {"TextWithoutVaryingFlag", OneField(1, packet::kText, std::string("\x01x", 2))},
      {"IntegerWithVaryingFlag", OneField(1, packet::kSignedInteger | packet::kVaryingFlag, "\x07")},
      {"IntegerSize3", OneField(3, packet::kSignedInteger, std::string("\x07\0\0", 3))},
      {"IntegerSize8", OneField(8, packet::kUnsignedInteger, std::string("\x07\0\0\0\0\0\0\0", 8))},
      {"FloatSize4", OneField(4, packet::kFloat, std::string("\0\0\xc0\x3f", 4))},
      {"TextPrefixSize3", OneField(3, packet::kText | packet::kVaryingFlag, std::string("\x01\0\0x", 4))},
      {"TextWithoutWidth", OneField(1, packet::kText | packet::kVaryingFlag, std::string("\x01x", 2))},
      {"EmptyFieldName", PacketBytes().Header(1, 0).Field("", 4, packet::kSignedInteger).U16(0).DataOffsetHere().str()},
      {"DataOffsetPastTheRows", Patched(food, 22, static_cast<char>(firstRow + 1))},
      {"DataOffsetBeforeTheRows", Patched(food, 22, static_cast<char>(firstRow - 1))},
      {"BytesAfterTheLastRow", food + '\0'},
      {"FieldStatusUnchanged", Patched(food, firstRow + 1, 0x02)},
      {"FieldStatus3", Patched(food, firstRow + 1, 0x03)},
      {"TextLengthPastTheEnd", Patched(food, firstDescription, '\xff')},
      {"ManyFieldsInAShortFile", PacketBytes().Header(65535, 1).PadTo(100).str()},
      {"ManyRowsInAShortFile", PacketBytes()
                                   .Header(1, 4000000000u)
                                   .Field("N", 1, packet::kSignedInteger)
                                   .U16(0)
                                   .DataOffsetHere()
                                   .PadTo(100)
                                   .str()},
      {"ManyPropertiesInAShortFile",
       PacketBytes().Header(1, 0).Field("N", 1, packet::kSignedInteger, 65535).PadTo(100).str()},
      {"ManyDatasetPropertiesInAShortFile",
       PacketBytes().Header(1, 0).Field("N", 1, packet::kSignedInteger).U16(65535).PadTo(100).str()},
  };
}

INSTANTIATE_TEST_SUITE_P(DecodePacket, MalformedPackets, testing::ValuesIn(MalformedCases()),
                         [](const testing::TestParamInfo<MalformedCase>& info) {
                           return std::string(info.param.name);
                         });

// One text field of the given name and width, one row holding the given text.
std::string OneText(std::string_view name, std::uint16_t width, std::uint16_t prefixSize, std::string_view text) {
  return PacketBytes()
      .Header(1, 1)
      .Field(name, prefixSize, packet::kText | packet::kVaryingFlag, 1)
      .Property("WIDTH", packet::kUnsignedInteger, std::string{char(width & 0xFF), char(width >> 8)})
      .U16(0)
      .DataOffsetHere()
      .U8(0)
      .U8(0)
      .Little(text.size(), prefixSize)
      .Bytes(text)
      .str();
}

// Returns "decoded" when no error is thrown, so a packet that is wrongly accepted shows up as a
// mismatched message.
std::string MessageOf(const std::string& bytes) {
  try {
    Decode(bytes);
  } catch (const EPacketError& e) {
    return e.what();
  }
  return "decoded";
}

// Every text is bounded by its field's width, whatever its length prefix could
// count; a field's name stands whole in the message, control characters escaped.
TEST(DecodePacket, TextsAreBoundedByTheirWidth) {
  // A text exactly as long as its width (200) is accepted, and one longer (201) is refused.
  EXPECT_EQ(Decode(OneText("DES_", 200, 4, std::string(200, 'x'))).rows.at(0).at(0),
            PacketValue{std::string(200, 'x')});
  EXPECT_EQ(Decode(OneText("T", 0, 1, "")).rows.at(0).at(0), PacketValue{std::string()});
  EXPECT_EQ(MessageOf(OneText("DES_", 200, 4, std::string(201, 'x'))),
            "Invalid data packet: field 'DES_' holds a text longer than its width of 200");
  // A 2-byte prefix of 65535 still falls under a width of 5, so the refusal comes from the width
  // and not from the prefix's range.
  EXPECT_EQ(MessageOf(OneText("ndb_no", 5, 2, std::string(65535, '0'))),
            "Invalid data packet: field 'ndb_no' holds a text longer than its width of 5");
  EXPECT_EQ(
      MessageOf(OneText(std::string("Caf\xe9\0\x1f\x7f!", 8), 5, 1, "123456")),
      std::string("Invalid data packet: field 'Caf\xe9\\x00\\x1F\\x7F!' holds a text longer than its width of 5"));
  EXPECT_EQ(MessageOf(OneField(1, packet::kText | packet::kVaryingFlag, std::string("\x01x", 2))),
            "Invalid data packet: field 'N' has no width");
}

// The header is judged against the whole length before anything else is read.
TEST(CheckHeader, RefusesByTheHeaderAndTheLength) {
  // Only the 24 header bytes exist in the buffer while the length argument claims more.
  // CheckHeader must therefore judge from the header's counts and offset and the length alone.
  const std::string header = packet::EncodePacket(FoodTable()).substr(0, packet::kHeaderLength);
  const auto messageOf = [](const std::string& bytes, std::uint64_t length) -> std::string {
    try {
      packet::CheckHeader(bytes.data(), length);
    } catch (const EPacketError& e) {
      return e.what();
    }
    return "accepted";
  };
  EXPECT_EQ(messageOf(header, 23), "Invalid data packet: shorter than its header");
  // The signature is checked before the size limit, so a 5 GiB length with a bad signature reports
  // the signature.
  EXPECT_EQ(messageOf(Patched(header, 0, 'X'), std::uint64_t{5} << 30), "Invalid data packet: wrong signature");
  EXPECT_EQ(messageOf(header, std::uint64_t{5} << 30), "Invalid data packet: larger than 1 GiB");
  // A length equal to kMaxPacketLength is accepted, so the limit is inclusive.
  EXPECT_EQ(messageOf(header, packet::kMaxPacketLength), "accepted");
  // Two rows of 1 + 1 status bytes at least, after the descriptors of three fields.
  EXPECT_EQ(messageOf(header, DataOffsetOf(packet::EncodePacket(FoodTable())) + 3),
            "Invalid data packet: truncated inside a row");
  // 29 bytes cannot hold three descriptors. Each has a length byte, a name of at least one byte
  // and four 2-byte words, which is 10 bytes or more, so 30 for three.
  EXPECT_EQ(messageOf(header, 24 + 29), "Invalid data packet: truncated inside a field descriptor");
}

// The caller sees the fields before any row is walked, and what it throws ends the reading.
TEST(ReadPacket, ShowsTheFieldsBeforeWalkingTheRows) {
  std::string bytes = packet::EncodePacket(FoodTable());
  // Status bits 10 for field 0 are refused by the decoder, so the row walk is certain to fail if
  // it is ever reached.
  bytes[DataOffsetOf(bytes) + 1] = 0x02;  // a change record in the first row
  std::vector<std::string> seen;
  EXPECT_THROW(packet::ReadPacket(bytes.data(), bytes.size(),
                                  [&](const std::vector<packet::PacketField>& fields) {
                                    for (const auto& field : fields) seen.push_back(field.name);
                                    throw std::logic_error("not these fields");
                                  }),
               std::logic_error);
  // The callback saw every field name in order even though the first row is invalid, which shows
  // it ran before any row was read.
  EXPECT_EQ(seen, (std::vector<std::string>{"NDB_NO", "DES_", "FAT"}));
  // With a callback that returns normally, the walk goes on to the bad status bits and fails with
  // EPacketError.
  EXPECT_THROW(packet::ReadPacket(bytes.data(), bytes.size(), [](const auto&) {}), EPacketError);
}

}  // namespace
