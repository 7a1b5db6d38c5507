// The pieces of the data builder: numbers and text of the source, one food file,
// and the rows it becomes.
#include <gtest/gtest.h>

#include <QString>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DecimalText.h"
#include "FoodPackets.h"
#include "FoodXml.h"
#include "fooddata/FoodSchema.h"

namespace {

using namespace builddata;
using namespace Qt::StringLiterals;
using packet::PacketValue;

TEST(ParseDecimal, ReadsTheSourcesNumbers) {
  EXPECT_EQ(ParseDecimal("7.55"), 7.55);
  EXPECT_EQ(ParseDecimal("0.0020"), 0.002);
  EXPECT_EQ(ParseDecimal("14.175"), 14.175);
  EXPECT_EQ(ParseDecimal("8399.0"), 8399.0);
  EXPECT_EQ(ParseDecimal("1e-3"), 0.001);
  EXPECT_EQ(ParseDecimal("-2.5"), -2.5);
}

TEST(ParseDecimal, RefusesWhatIsNotWhollyANumber) {
  for (const char* text : {"", "1,5", " 1.5", "1.5 ", "1.5x", "+1.5", "nan", "inf", "1e999", "0x10"}) {
    EXPECT_THROW(ParseDecimal(text), std::invalid_argument) << '"' << text << '"';
  }
}

TEST(ShortestDecimal, WritesTheFewestDigitsWithoutExponent) {
  EXPECT_EQ(ShortestDecimal(1.0), "1");
  EXPECT_EQ(ShortestDecimal(10.0), "10");
  EXPECT_EQ(ShortestDecimal(0.5), "0.5");
  EXPECT_EQ(ShortestDecimal(0.333), "0.333");
  EXPECT_EQ(ShortestDecimal(3.527), "3.527");
  EXPECT_EQ(ShortestDecimal(1e-7), "0.0000001");
  EXPECT_EQ(ShortestDecimal(1e21), "1000000000000000000000");
}

constexpr std::string_view kWatermelon =
    R"(<food uid="09326" fcf="8.37" name="Watermelon &amp; &quot;melon&quot; caf&#233;">)"
    R"(<measure amount="1.0" name="cup, balls" grams="154.0"/>)"
    R"(<measure amount="10.0" name="watermelon balls" grams="122.0"/>)"
    R"(<nutrient amount="0.15" name="Fat"/><nutrient amount="0.4" name="Selenium"/></food>)";

TEST(ParseFoodXml, ReadsTheFoodItsMeasuresAndNutrients) {
  const FoodRecord food = ParseFoodXml(kWatermelon);
  EXPECT_EQ(food.uid, u"09326");
  EXPECT_EQ(food.number, 9326);
  EXPECT_EQ(food.name, u"Watermelon & \"melon\" caf\u00e9");
  ASSERT_EQ(food.measures.size(), 2u);
  EXPECT_EQ(food.measures[0].amount, 1.0);
  EXPECT_EQ(food.measures[0].name, u"cup, balls");
  EXPECT_EQ(food.measures[0].grams, 154.0);
  EXPECT_EQ(food.measures[1].amount, 10.0);
  EXPECT_EQ(food.nutrients, (std::map<std::string, double, std::less<>>{{"Fat", 0.15}, {"Selenium", 0.4}}));
}

TEST(ParseFoodXml, NamesLoseTheSpacesAtTheirEndsOnly) {
  const FoodRecord food = ParseFoodXml(R"(<food uid="08541" name="  Cereals ready-to-eat,  QUAKER&#9; ">)"
                                       R"(<measure amount="1.0" name=" cup  (1 NLEA serving) " grams="27.0"/></food>)");
  EXPECT_EQ(food.name, u"Cereals ready-to-eat,  QUAKER\t");
  ASSERT_EQ(food.measures.size(), 1u);
  EXPECT_EQ(food.measures[0].name, u"cup  (1 NLEA serving)");
}

TEST(ParseFoodXml, RefusesMalformedFiles) {
  const char* const files[] = {
      "",
      R"(<food uid="09326" name="x">)",          // never closed
      R"(<food uid="09326" name="x"/><food/>)",  // a second root
      R"(<dish uid="09326" name="x"/>)",         // not a food
      R"(<food name="x"/>)",                     // no uid
      R"(<food uid="9326" name="x"/>)",          // uid of four digits
      R"(<food uid="0932a" name="x"/>)",         // uid not digits
      R"(<food uid="09326"/>)",                  // no name
      R"(<food uid="09326" name="x"><measure amount="1,5" name="cup" grams="1.0"/></food>)",
      R"(<food uid="09326" name="x"><measure amount="1.0" name="cup"/></food>)",
      R"(<food uid="09326" name="x"><nutrient amount="1.0" name="Fat"/><nutrient amount="2.0" name="Fat"/></food>)",
  };
  for (const char* xml : files) EXPECT_THROW(ParseFoodXml(xml), std::runtime_error) << xml;
}

std::size_t FoodColumn(std::string_view name) {
  for (std::size_t column = 0; column < fooddata::kFoodFields.size(); ++column) {
    if (fooddata::kFoodFields[column].name == name) return column;
  }
  throw std::out_of_range(std::string(name));
}

TEST(BuildFoodPacket, FillsTheMappedAmountsInTheLabelsUnits) {
  FoodRecord food;
  food.uid = u"09326"_s;
  food.number = 9326;
  food.name = u"Caf\u00e9 melon"_s;
  food.nutrients = {{"Fat", 0.15},        {"Selenium", 0.4}, {"Folate", 3.0}, {"B12 (Cyanocobalamin)", 2.5},
                    {"Phytosterol", 2.0}, {"Starch", 9.0},   {"TRP", 0.007}};
  const packet::Packet table = BuildFoodPacket({food});
  ASSERT_EQ(table.rows.size(), 1u);
  const packet::PacketRow& row = table.rows[0];
  EXPECT_EQ(row[FoodColumn("NDB_NO")], PacketValue{std::int64_t{9326}});
  EXPECT_EQ(row[FoodColumn("DES_")], PacketValue{std::string("Caf\xe9 melon")});
  EXPECT_EQ(row[FoodColumn("FAT")], PacketValue{0.15});
  EXPECT_EQ(row[FoodColumn("TRP_G")], PacketValue{0.007});
  // The label prints selenium, folate and B12 in micrograms, as the source gives them.
  EXPECT_EQ(row[FoodColumn("SE")], PacketValue{0.4});
  EXPECT_EQ(row[FoodColumn("FOL")], PacketValue{3.0});
  EXPECT_EQ(row[FoodColumn("VITB12")], PacketValue{2.5});
  EXPECT_DOUBLE_EQ(std::get<double>(row[FoodColumn("PHYSTR")]), 0.002);
  int nulls = 0;
  for (const PacketValue& value : row) nulls += std::holds_alternative<std::monostate>(value);
  EXPECT_EQ(nulls, 59 - 2 - 6);  // Starch fills nothing
}

TEST(BuildFoodPacket, StoresTheFoodsInTheFoodListsOrder) {
  std::vector<FoodRecord> foods;
  for (const auto& [number, name] : std::vector<std::pair<int, QString>>{
           {1001, u"banana"_s}, {1002, u"apple"_s}, {1003, u"Apple"_s}, {1004, u"Banana"_s}, {1005, u"apple"_s}}) {
    FoodRecord& food = foods.emplace_back();
    food.uid = QString::number(number).rightJustified(5, u'0');
    food.number = number;
    food.name = name;
  }
  const packet::Packet table = BuildFoodPacket(foods);
  std::vector<std::int64_t> numbers;
  for (const packet::PacketRow& row : table.rows) numbers.push_back(std::get<std::int64_t>(row[FoodColumn("NDB_NO")]));
  // Case only breaks ties; equal descriptions keep the source's order.
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1003, 1002, 1005, 1004, 1001}));
}

TEST(BuildFoodPacket, RefusesADescriptionOutsideWindows1252) {
  FoodRecord food;
  food.uid = u"11116"_s;
  food.number = 11116;
  food.name = u"Cabbage, \u767d\u83dc"_s;
  try {
    BuildFoodPacket({food});
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("Cabbage"), std::string::npos) << error.what();
  }
}

TEST(BuildWeightPacket, OneRowPerMeasureInTheFoodsOrder) {
  FoodRecord melon, cheese, rice;
  melon.uid = u"09326"_s;
  melon.measures = {{1.0, u"cup, balls"_s, 154.0}, {10.0, u"watermelon balls"_s, 122.0}};
  cheese.uid = u"01008"_s;  // no measures
  rice.uid = u"20044"_s;
  rice.measures = {{0.5, u"cup"_s, 92.5}};
  const packet::Packet table = BuildWeightPacket({melon, cheese, rice});
  EXPECT_EQ(table.rows, (std::vector<packet::PacketRow>{
                            {std::string("09326"), 154.0, std::string("1 cup, balls")},
                            {std::string("09326"), 122.0, std::string("10 watermelon balls")},
                            {std::string("20044"), 92.5, std::string("0.5 cup")},
                        }));
}

}  // namespace
