// Quorvel.cds as the build made it from the USDA SR24 archive.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BuiltData.h"
#include "NutrientSources.h"
#include "fooddata/FoodSchema.h"
#include "packet/Packet.h"

namespace {

using packet::PacketValue;

// The built file is read and decoded once for the whole suite into the static table, which every
// test below shares; each lookup by name scans the field list again through ColumnOf.
class FoodFile : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string bytes = ReadBuiltFile("bin/Quorvel.cds");
    // The decoded Packet is heap-allocated here and owned by the fixture until TearDownTestSuite
    // deletes it; an unreadable file has already been recorded as a failure by ReadBuiltFile,
    // which then hands back empty bytes.
    table = new packet::Packet(packet::DecodePacket(bytes.data(), bytes.size()));
  }
  static void TearDownTestSuite() { delete table; }

  // Linear search on the NDB_NO column: std::get throws bad_variant_access if a key cell is not an
  // int64, and a number absent from the table throws out_of_range, which gtest reports as a
  // failure of the calling test.
  static const packet::PacketRow& Food(std::int64_t number) {
    const std::size_t column = ColumnOf(*table, "NDB_NO");
    for (const packet::PacketRow& row : table->rows) {
      if (std::get<std::int64_t>(row[column]) == number) return row;
    }
    throw std::out_of_range("no food " + std::to_string(number));
  }
  // The column is found again on every call; an unknown field name records a failure and falls
  // back to column 0 instead of stopping the test.
  static const PacketValue& Value(const packet::PacketRow& row, std::string_view field) {
    return row[ColumnOf(*table, field)];
  }
  // Only for cells holding a double: a null cell makes std::get throw, so fields that may be null
  // are checked through Value instead, as AmountsTheSourceLacksAreNull does.
  static double Amount(const packet::PacketRow& row, std::string_view field) {
    return std::get<double>(Value(row, field));
  }

  static inline packet::Packet* table = nullptr;
};

// Fields must match kFoodFields position by position, so reordering the schema reorders the file's
// columns. A required spec maps to the kRequired attribute, integers to 4-byte signed, strings to
// varying text of 1-byte units whose WIDTH equals spec.width, and floats to 8 bytes.
TEST_F(FoodFile, HasTheSchemaFieldsInOrder) {
  ASSERT_EQ(table->fields.size(), fooddata::kFoodFields.size());
  for (std::size_t k = 0; k < table->fields.size(); ++k) {
    const packet::PacketField& field = table->fields[k];
    const fooddata::FieldSpec& spec = fooddata::kFoodFields[k];
    // Names the field in any failure raised inside this iteration.
    SCOPED_TRACE(field.name);
    EXPECT_EQ(field.name, spec.name);
    EXPECT_EQ(field.attributes, spec.required ? packet::kRequired : 0);
    switch (spec.kind) {
      case fooddata::FieldKind::Integer:
        EXPECT_EQ(field.type, packet::kSignedInteger);
        EXPECT_EQ(field.size, 4);
        break;
      case fooddata::FieldKind::String:
        EXPECT_EQ(field.type, packet::kText);
        EXPECT_TRUE(field.varying);
        EXPECT_EQ(field.size, 1);
        EXPECT_EQ(packet::PropertyValue(field.properties, "WIDTH"), packet::PropertyResult{std::int64_t{spec.width}});
        break;
      case fooddata::FieldKind::Float:
        EXPECT_EQ(field.type, packet::kFloat);
        EXPECT_EQ(field.size, 8);
        break;
    }
  }
  EXPECT_EQ(fooddata::kFoodFields[0].name, "NDB_NO");
  EXPECT_EQ(fooddata::kFoodFields[1].name, "DES_");
  EXPECT_EQ(packet::PropertyValue(table->properties, "LCID"), packet::PropertyResult{std::int64_t{1033}});
}

// Expects exactly 7907 rows; each number must lie in 1..99999 so that it fits five digits, and a
// set holding as many entries as there are rows proves that no number repeats.
TEST_F(FoodFile, HoldsEveryIndexedFoodOnce) {
  ASSERT_EQ(table->rows.size(), 7907u);
  std::set<std::int64_t> numbers;
  for (const packet::PacketRow& row : table->rows) {
    const std::int64_t number = std::get<std::int64_t>(Value(row, "NDB_NO"));
    EXPECT_TRUE(number > 0 && number <= 99999) << number;
    numbers.insert(number);
    const std::string& description = std::get<std::string>(Value(row, "DES_"));
    EXPECT_FALSE(description.empty()) << number;
    EXPECT_LE(description.size(), 200u) << number;
    EXPECT_FALSE(description.starts_with(' ') || description.ends_with(' ')) << number;
  }
  EXPECT_EQ(numbers.size(), table->rows.size());
}

// Each name in builddata::kFieldsWithoutSource must hold the default PacketValue, the null, in
// every row; ASSERT stops at the first offender.
TEST_F(FoodFile, FieldsWithoutASourceAreNullInEveryRow) {
  for (std::string_view field : builddata::kFieldsWithoutSource) {
    for (const packet::PacketRow& row : table->rows) {
      ASSERT_EQ(Value(row, field), PacketValue{}) << field;
    }
  }
}

// Amounts copied unscaled from the source are compared exactly with ==; only PHYSTR, which the
// build scales from milligrams to grams (2 mg to 0.002 g), is compared within a few ulps.
TEST_F(FoodFile, WatermelonWithItsAmountsInTheLabelsUnits) {
  const packet::PacketRow& watermelon = Food(9326);
  EXPECT_EQ(Value(watermelon, "DES_"), PacketValue{std::string("Watermelon, raw")});
  EXPECT_EQ(Amount(watermelon, "ENERC_KCAL"), 30.0);
  EXPECT_EQ(Amount(watermelon, "PROCNT"), 0.61);
  EXPECT_EQ(Amount(watermelon, "FAT"), 0.15);
  EXPECT_EQ(Amount(watermelon, "CHOCDF"), 7.55);
  EXPECT_EQ(Amount(watermelon, "SUGAR"), 6.2);
  EXPECT_EQ(Amount(watermelon, "FIBTG"), 0.4);
  EXPECT_EQ(Amount(watermelon, "WATER"), 91.45);
  EXPECT_EQ(Amount(watermelon, "K"), 112.0);
  EXPECT_EQ(Amount(watermelon, "VITA_IU"), 569.0);
  EXPECT_EQ(Amount(watermelon, "VITC"), 8.1);
  EXPECT_EQ(Amount(watermelon, "FASAT"), 0.016);
  EXPECT_EQ(Amount(watermelon, "FAMS"), 0.037);
  EXPECT_EQ(Amount(watermelon, "FAPU"), 0.05);
  EXPECT_EQ(Amount(watermelon, "TRP_G"), 0.007);
  EXPECT_EQ(Amount(watermelon, "SER_G"), 0.016);
  // micrograms in the source and on the label
  EXPECT_EQ(Amount(watermelon, "SE"), 0.4);
  EXPECT_EQ(Amount(watermelon, "FOL"), 3.0);
  // A stored zero, present in the row, as opposed to a null.
  EXPECT_EQ(Amount(watermelon, "VITB12"), 0.0);
  // milligrams in the source, grams in the file
  EXPECT_DOUBLE_EQ(Amount(watermelon, "PHYSTR"), 0.002);
}

// A missing amount is null, not 0.0, while the same row's present amounts are ordinary doubles.
TEST_F(FoodFile, AmountsTheSourceLacksAreNull) {
  const packet::PacketRow& caraway = Food(1008);  // Cheese, caraway: no caffeine, no phytosterols
  EXPECT_EQ(Value(caraway, "CAFFN"), PacketValue{});
  EXPECT_EQ(Value(caraway, "PHYSTR"), PacketValue{});
  EXPECT_EQ(Amount(caraway, "FAT"), 29.2);
  EXPECT_EQ(Amount(caraway, "SE"), 14.5);
}

}  // namespace
