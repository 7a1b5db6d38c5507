// The weight block compiled into the program, as the build made it from the
// USDA SR24 archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "BuiltData.h"
#include "fooddata/FoodSchema.h"
#include "fooddata/WeightBlock.h"
#include "fooddata/WeightBlockFormat.h"
#include "packet/Packet.h"

namespace {

using Measures = std::vector<std::pair<double, std::string>>;

// Decodes the block compiled into the program once per suite and groups its rows by food number in
// measures, each vector keeping the table's row order.
class WeightBlock : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto packet = fooddata::PacketOfWeightBlock(fooddata::WeightBlock());
    table = new packet::Packet(packet::DecodePacket(packet.data(), packet.size()));
    for (const packet::PacketRow& row : table->rows) {
      // Columns are used by position: 0 is the five-digit number as text, 1 the weight as a
      // double, 2 the measure's description.
      measures[std::get<std::string>(row[0])].emplace_back(std::get<double>(row[1]), std::get<std::string>(row[2]));
    }
  }
  // The map is cleared as well as the table deleted, so a repeated run of the suite starts from an
  // empty map instead of appending every measure a second time.
  static void TearDownTestSuite() {
    delete table;
    measures.clear();
  }

  static inline packet::Packet* table = nullptr;
  static inline std::map<std::string, Measures> measures;  // by ndb_no
};

// The block is its header plus the packet and nothing more, and the bytes compiled in must equal
// the builder's generated/weights.block.
TEST_F(WeightBlock, IsItsPacketsLengthThenThePacket) {
  const auto block = fooddata::WeightBlock();
  ASSERT_GT(block.size(), fooddata::kBlockLengthBytes);
  EXPECT_EQ(fooddata::PacketOfWeightBlock(block).size(), block.size() - fooddata::kBlockLengthBytes);
  // The program carries the block the builder wrote last.
  EXPECT_EQ(std::string(block.begin(), block.end()), ReadBuiltFile("generated/weights.block"));
}

// Weight fields carry no attributes; string fields are text with a WIDTH from the spec, and every
// other kind must be a float.
TEST_F(WeightBlock, HasTheSchemaFields) {
  ASSERT_EQ(table->fields.size(), fooddata::kWeightFields.size());
  for (std::size_t k = 0; k < table->fields.size(); ++k) {
    const packet::PacketField& field = table->fields[k];
    const fooddata::FieldSpec& spec = fooddata::kWeightFields[k];
    EXPECT_EQ(field.name, spec.name);
    EXPECT_EQ(field.attributes, 0);
    if (spec.kind == fooddata::FieldKind::String) {
      EXPECT_EQ(field.type, packet::kText);
      EXPECT_EQ(packet::PropertyValue(field.properties, "WIDTH"), packet::PropertyResult{std::int64_t{spec.width}});
    } else {
      EXPECT_EQ(field.type, packet::kFloat);
    }
  }
  EXPECT_EQ(packet::PropertyValue(table->properties, "LCID"), packet::PropertyResult{std::int64_t{1033}});
}

// Pins the data's figures: 13817 measures over 7591 foods, weights from 0.1 to 8399 g, and
// descriptions of at most 79 bytes with no trailing blank. lightest starts at 1e300, so the first
// row always lowers it.
TEST_F(WeightBlock, RowsInFigures) {
  EXPECT_EQ(table->rows.size(), 13817u);
  EXPECT_EQ(measures.size(), 7591u);
  double lightest = 1e300, heaviest = 0;
  std::size_t longest = 0;
  for (const packet::PacketRow& row : table->rows) {
    const std::string& number = std::get<std::string>(row[0]);
    EXPECT_TRUE(number.size() == 5 &&
                std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        << number;
    lightest = std::min(lightest, std::get<double>(row[1]));
    heaviest = std::max(heaviest, std::get<double>(row[1]));
    longest = std::max(longest, std::get<std::string>(row[2]).size());
    EXPECT_FALSE(std::get<std::string>(row[2]).ends_with(' ')) << number;
  }
  EXPECT_EQ(lightest, 0.1);
  EXPECT_EQ(heaviest, 8399.0);
  EXPECT_EQ(longest, 79u);
}

// Keys are compared as text, which orders them as numbers only because each is five zero-padded
// digits; equal neighbours pass, since one food has several rows.
TEST_F(WeightBlock, RowsAreOrderedByFoodNumber) {
  EXPECT_TRUE(std::is_sorted(table->rows.begin(), table->rows.end(), [](const auto& a, const auto& b) {
    return std::get<std::string>(a[0]) < std::get<std::string>(b[0]);
  }));
}

// Whole vectors are compared, so both the weights and their source order count; operator[] inserts
// an empty entry for an absent number, which would change the map size that other tests count.
TEST_F(WeightBlock, MeasuresOfAFoodInTheOrderOfItsSource) {
  EXPECT_EQ(measures["09326"], (Measures{{154, "1 cup, balls"},
                                         {152, "1 cup, diced"},
                                         {4518, "1 melon (15\" long x 7-1/2\" dia)"},
                                         {286, "1 wedge (approx 1/16 of melon)"},
                                         {122, "10 watermelon balls"},
                                         {280, "1 NLEA serving"}}));
  EXPECT_EQ(measures["20044"], (Measures{{185, "1 cup"}}));
  EXPECT_EQ(measures["01036"], (Measures{{246, "1 cup"}, {124, "0.5 cup"}}));
  // at(0) throws rather than reading an empty vector.
  EXPECT_EQ(measures["01004"].at(0), (std::pair<double, std::string>{28.35, "1 oz"}));
  EXPECT_EQ(measures["11529"].size(), 13u);
}

// The link from a food to its measures matches the food's number written with five digits.
TEST_F(WeightBlock, EveryMeasureBelongsToAFoodOfTheFoodFile) {
  // The food file is decoded afresh, and each NDB_NO is written as five digits with zero padding,
  // so 1008 becomes 01008 and 9326 becomes 09326, matching the block's keys.
  const std::string bytes = ReadBuiltFile("bin/Quorvel.cds");
  const packet::Packet foods = packet::DecodePacket(bytes.data(), bytes.size());
  std::set<std::string> keys;
  for (const packet::PacketRow& row : foods.rows) {
    char key[16];
    std::snprintf(key, sizeof key, "%05lld",
                  static_cast<long long>(std::get<std::int64_t>(row[ColumnOf(foods, "NDB_NO")])));
    keys.insert(key);
  }
  for (const auto& [number, ignored] : measures) EXPECT_TRUE(keys.count(number)) << number;
  // The food file's 7907 numbers less the 7591 with measures leaves 316; the difference means this
  // only because the loop above showed every measure key to be a food key.
  EXPECT_EQ(keys.size() - measures.size(), 316u);  // foods without household measures
}

}  // namespace
