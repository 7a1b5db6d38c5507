/*
 * Tests the packet encoder. It checks EncodePacket's bytes against a hand-built layout. It
 * round-trips boundary values through Decode, and it checks that each refused packet throws
 * std::invalid_argument. WeightTable and OneValue build the tables the tests share. A
 * value-parameterized suite runs every refused case under its own name. The last test checks the
 * property helpers' names, type codes and little-endian values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "PacketBytes.h"
#include "TestFields.h"
#include "packet/Packet.h"
#include "packet/PacketWriter.h"

namespace {

using packet::EncodePacket;
using packet::Packet;
using packet::PacketRow;
using packet::PacketValue;

// "96 19 e0 bd" -> those four bytes.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    if (hex[i] == ' ') continue;
    // Reads two hex digits starting at i, and the ++i below skips the second one. Spaces are
    // skipped only between pairs, so both digits of a byte must sit together.
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    ++i;
  }
  return bytes;
}

Packet WeightTable(std::vector<PacketRow> rows) {
  Packet table;
  table.fields = {TextField("ndb_no", 5), FloatField("gm_wt"), TextField("msre_desc", 120)};
  table.properties = {packet::LcidProperty(1033)};
  table.rows = std::move(rows);
  return table;
}

TEST(EncodePacket, WritesTheWeightTableLayout) {
  const std::string bytes = EncodePacket(WeightTable({{std::string("01001"), 227.0, std::string("1 cup")},
                                                      {std::string("09326"), 154.0, std::string("1 cup, balls")}}));
  // The two bytes "6e 00" at offset 22 are the little-endian offset of the first row, 110. Each
  // row starts with a 00 byte and then one status byte for three fields. Text carries a one-byte
  // length prefix, and a float is a little-endian double: 227.0 is 40 6c 60 00 00 00 00 00
  // reversed.
  const std::string expected =
      FromHex("96 19 e0 bd  01 00 00 00  18 00 00 00  03 00  02 00 00 00  03 00 00 00  6e 00") + FromHex("06") +
      "ndb_no" + FromHex("01 00  49 00  00 00  01 00") + FromHex("05") + "WIDTH" + FromHex("02 00  02 00  05 00") +
      FromHex("05") + "gm_wt" + FromHex("08 00  04 00  00 00  00 00") + FromHex("09") + "msre_desc" +
      FromHex("01 00  49 00  00 00  01 00") + FromHex("05") + "WIDTH" + FromHex("02 00  02 00  78 00") +
      FromHex("01 00") + FromHex("04") + "LCID" + FromHex("04 00  01 00  09 04 00 00") +
      // first row at byte 110
      FromHex("00 00 05") + "01001" + FromHex("00 00 00 00 00 60 6c 40") + FromHex("05") + "1 cup" +
      FromHex("00 00 05") + "09326" + FromHex("00 00 00 00 00 40 63 40") + FromHex("0c") + "1 cup, balls";
  EXPECT_EQ(bytes, expected);
}

// Fields 0, 3 and 5 are null, so they set the low bit of bit pairs 0, 6 and 10. That gives status
// bytes 0x41 and 0x04 after the leading 00. The three non-null values follow, one byte each.
TEST(EncodePacket, PutsFieldKStatusBitsAtBits2kOfTheStatusArea) {
  Packet table;
  for (int k = 0; k < 6; ++k)
    table.fields.push_back(IntegerField("F" + std::to_string(k), packet::kUnsignedInteger, 1));
  table.rows = {{PacketValue{}, std::int64_t{1}, std::int64_t{2}, PacketValue{}, std::int64_t{4}, PacketValue{}}};
  const std::string bytes = EncodePacket(table);
  // Reading only byte 22 works because this small table's first-row offset is below 256.
  const std::size_t firstRow = static_cast<unsigned char>(bytes[22]);
  EXPECT_EQ(bytes.substr(firstRow), FromHex("00  41 04  01 02 04"));
}

TEST(EncodePacket, IntegersAtTheEdgesOfTheirSizes) {
  struct Edge {
    std::uint8_t type;
    std::uint16_t size;
    std::int64_t value;
  };
  // Every value here lies exactly at a limit, and the refused cases below test one step beyond
  // several of them.
  const Edge edges[] = {
      {packet::kSignedInteger, 1, -128},          {packet::kSignedInteger, 1, 127},
      {packet::kSignedInteger, 2, -32768},        {packet::kSignedInteger, 2, 32767},
      {packet::kSignedInteger, 4, -2147483648LL}, {packet::kSignedInteger, 4, 2147483647},
      {packet::kUnsignedInteger, 1, 0},           {packet::kUnsignedInteger, 1, 255},
      {packet::kUnsignedInteger, 2, 65535},       {packet::kUnsignedInteger, 4, 4294967295LL},
  };
  for (const Edge& edge : edges) {
    Packet table;
    table.fields = {IntegerField("N", edge.type, edge.size)};
    table.rows = {{edge.value}};
    // int() makes the uint8_t type print as a number rather than a character.
    EXPECT_EQ(Decode(EncodePacket(table)).rows, table.rows) << int(edge.type) << "/" << edge.size << ": " << edge.value;
  }
}

TEST(EncodePacket, TextAsLongAsItsWidth) {
  // The third value is exactly 120 bytes, the width of msre_desc, and still fits its one-byte
  // prefix.
  const Packet table = WeightTable({{std::string("12345"), 1.0, std::string(120, 'w')}});
  EXPECT_EQ(Decode(EncodePacket(table)).rows, table.rows);
}

// Descriptors and properties may fill the data offset's reach, and no more.
TEST(EncodePacket, RowsBeginAtByte65535AtTheLatest) {
  const auto withPropertyOf = [](std::size_t valueBytes) {
    Packet table;
    table.fields = {IntegerField("N", packet::kSignedInteger, 1)};
    table.fields[0].properties = {{"P", packet::kBytes, std::string(valueBytes, 'p')}};
    table.rows = {{std::int64_t{1}}};
    return table;
  };
  // 24 header + 10 descriptor + 6 property framing + value + 2 dataset count
  EXPECT_EQ(Decode(EncodePacket(withPropertyOf(65535 - 42))).rows.size(), 1u);
  // One more property byte would put the first row at 65536, past what the 16-bit offset can hold,
  // so encoding throws.
  EXPECT_THROW(EncodePacket(withPropertyOf(65535 - 41)), std::invalid_argument);
}

// Holds a name for the generated test and a factory, so each packet is built inside its own test.
struct RefusedCase {
  const char* name;
  std::function<Packet()> make;
};
// Lets gtest show a failing case by its name rather than by its raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedPackets : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPackets, AreNotEncoded) { EXPECT_THROW(EncodePacket(GetParam().make()), std::invalid_argument); }

// A table with one field and one row holding that field's single value.
Packet OneValue(packet::PacketField field, PacketValue value) {
  Packet table;
  table.fields = {std::move(field)};
  table.rows = {{std::move(value)}};
  return table;
}

// Each case breaks exactly one rule of the encoder, and any of them must throw
// std::invalid_argument.
const RefusedCase kRefusedCases[] = {
    {"TextInIntegerField", [] { return OneValue(IntegerField("N", packet::kSignedInteger, 4), std::string("1")); }},
    {"FloatInIntegerField", [] { return OneValue(IntegerField("N", packet::kSignedInteger, 4), 1.0); }},
    {"IntegerInFloatField", [] { return OneValue(FloatField("F"), std::int64_t{1}); }},
    {"FloatInTextField", [] { return OneValue(TextField("T", 10), 1.0); }},
    {"Signed1TooHigh", [] { return OneValue(IntegerField("N", packet::kSignedInteger, 1), std::int64_t{128}); }},
    {"Signed1TooLow", [] { return OneValue(IntegerField("N", packet::kSignedInteger, 1), std::int64_t{-129}); }},
    {"Signed4TooHigh",
     [] { return OneValue(IntegerField("N", packet::kSignedInteger, 4), std::int64_t{2147483648LL}); }},
    {"Unsigned1Negative", [] { return OneValue(IntegerField("N", packet::kUnsignedInteger, 1), std::int64_t{-1}); }},
    {"Unsigned2TooHigh", [] { return OneValue(IntegerField("N", packet::kUnsignedInteger, 2), std::int64_t{65536}); }},
    {"Unsigned4TooHigh",
     [] { return OneValue(IntegerField("N", packet::kUnsignedInteger, 4), std::int64_t{4294967296LL}); }},
    {"TextPastItsPrefix", [] { return OneValue(TextField("T", 300), std::string(256, 't')); }},
    {"TextPastItsWidth", [] { return OneValue(TextField("ndb_no", 5), std::string("123456")); }},
    {"NullInRequiredField",
     [] { return OneValue(IntegerField("N", packet::kSignedInteger, 4, packet::kRequired), PacketValue{}); }},
    {"RowShorterThanTheFields",
     [] {
       // The row still holds only F's value, so G has none and the row is one value short.
       Packet table = OneValue(FloatField("F"), 1.0);
       table.fields.push_back(FloatField("G"));
       return table;
     }},
    {"DecimalField",
     [] {
       // Brace order follows TestFields.h: name, type, varying flag, size, attributes, properties.
       return OneValue({"D", packet::kDecimal, false, 8, 0, {}}, 1.0);
     }},
    {"IntegerSize3", [] { return OneValue(IntegerField("N", packet::kSignedInteger, 3), std::int64_t{1}); }},
    {"FloatSize4",
     [] {
       return OneValue({"F", packet::kFloat, false, 4, 0, {}}, 1.0);
     }},
    {"TextNotVarying",
     [] {
       // Width is given but the varying flag is false.
       return OneValue({"T", packet::kText, false, 1, 0, {packet::WidthProperty(5)}}, std::string("t"));
     }},
    {"TextWithoutWidth",
     [] {
       return OneValue({"T", packet::kText, true, 1, 0, {}}, std::string("t"));
     }},
    {"IntegerVarying",
     [] {
       return OneValue({"N", packet::kSignedInteger, true, 1, 0, {}}, std::int64_t{1});
     }},
    {"EmptyFieldName", [] { return OneValue(FloatField(""), 1.0); }},
    {"PropertyValueOver65535Bytes",
     [] {
       // The value is one byte longer than 65535, and no rows are needed to trigger the refusal.
       Packet table;
       table.properties = {{"P", packet::kBytes, std::string(65536, 'p')}};
       return table;
     }},
    {"PropertyNameOver255Bytes",
     [] {
       // The name is one byte longer than 255.
       Packet table;
       table.properties = {{std::string(256, 'n'), packet::kBytes, "p"}};
       return table;
     }},
};

// The lambda names each instance after its case, for example
// EncodePacket/RefusedPackets.AreNotEncoded/Signed1TooHigh.
INSTANTIATE_TEST_SUITE_P(EncodePacket, RefusedPackets, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(PacketProperties, CarryTheirTypeAndLittleEndianValue) {
  // Splits a property into name, type as an int and raw value bytes, so a mismatch prints
  // readably.
  const auto parts = [](const packet::PacketProperty& property) {
    return std::tuple(property.name, int{property.type}, property.value);
  };
  using Parts = std::tuple<std::string, int, std::string>;
  EXPECT_EQ(parts(packet::WidthProperty(120)), Parts("WIDTH", packet::kUnsignedInteger, FromHex("78 00")));
  EXPECT_EQ(parts(packet::LcidProperty(1033)), Parts("LCID", packet::kSignedInteger, FromHex("09 04 00 00")));
  // -2 is written as its 32-bit two's complement, least significant byte first.
  EXPECT_EQ(parts(packet::LcidProperty(-2)), Parts("LCID", packet::kSignedInteger, FromHex("fe ff ff ff")));
  // TextProperty appends a terminating NUL byte, which is why a value with an embedded NUL is
  // refused below.
  EXPECT_EQ(parts(packet::TextProperty("NAME", "abc")), Parts("NAME", packet::kText, std::string("abc\0", 4)));
  EXPECT_THROW(packet::TextProperty("NAME", std::string("a\0b", 3)), std::invalid_argument);
}

}  // namespace
