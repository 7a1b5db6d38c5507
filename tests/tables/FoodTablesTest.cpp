// The program's own tables on the data the build makes.
#include "tables/FoodTables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Errors.h"
#include "label/LabelValues.h"

namespace {

// Each test gets a new FoodTables. Its weight table is already loaded, and its food table stays
// closed until LoadFoodData.
class FoodTablesTest : public ::testing::Test {
 protected:
  // Set once for the suite: LoadFoodData opens Quorvel.cds by its bare name from the working
  // directory, as the last test shows.
  static void SetUpTestSuite() { std::filesystem::current_path(QUORVEL_BUILD_DIR "/bin"); }

  // Puts the food table's cursor on the food with this number.
  void GoToFood(std::int64_t number) {
    data::TClientDataSet& food = tables.ClientDataSet1;
    const data::Field& key = food.FieldByName("NDB_NO");
    // This is a linear scan because the table is in description order, not number order. SetRecNo
    // counts from 1, hence i + 1. FAIL returns only from this helper and leaves the cursor where
    // it was.
    for (int i = 0; i < food.RecordCount(); ++i) {
      if (food.ValueAt(i, key) == packet::PacketCell{number}) {
        food.SetRecNo(i + 1);
        return;
      }
    }
    FAIL() << "no food " << number;
  }

  // Through its master link the weight table holds only the current food's measures, so this lists
  // that food's gram weights and descriptions in table order.
  std::vector<std::pair<double, std::string>> Measures() {
    std::vector<std::pair<double, std::string>> measures;
    data::TClientDataSet& weight = tables.ClientDataSet2;
    for (int i = 0; i < weight.RecordCount(); ++i) {
      measures.emplace_back(weight.FloatAt(i, tables.ClientDataSet2gm_wt),
                            std::string(weight.StringAt(i, tables.ClientDataSet2msre_desc)));
    }
    return measures;
  }

  tables::FoodTables tables;
};

TEST_F(FoodTablesTest, WeightTableHoldsEveryMeasureBeforeTheFoodsLoad) {
  EXPECT_TRUE(tables.ClientDataSet2.Active());
  EXPECT_FALSE(tables.ClientDataSet1.Active());
  EXPECT_EQ(tables.ClientDataSet2.RecordCount(), 13817);
  // Weight keys are text padded with leading zeros, as food 9326's measures under "09326" show
  // below.
  EXPECT_EQ(tables.ClientDataSet2ndb_no.AsString(), "01001");
}

TEST_F(FoodTablesTest, FoodsLoadInDescriptionOrderWithTheirMeasures) {
  tables.LoadFoodData();
  data::TClientDataSet& food = tables.ClientDataSet1;
  EXPECT_EQ(food.RecordCount(), 7907);

  GoToFood(9326);
  EXPECT_EQ(food.FieldByName("DES_").AsString(), "Watermelon, raw");
  EXPECT_EQ(tables.ClientDataSet2ndb_no.AsString(), "09326");
  const auto watermelon = Measures();
  ASSERT_EQ(watermelon.size(), 6u);
  EXPECT_EQ(watermelon[0], std::make_pair(154.0, std::string("1 cup, balls")));
  EXPECT_EQ(watermelon[1], std::make_pair(152.0, std::string("1 cup, diced")));
  // Moving the food puts the weight cursor on that food's first measure.
  EXPECT_EQ(tables.ClientDataSet2msre_desc.AsString(), "1 cup, balls");

  GoToFood(20044);
  EXPECT_EQ(Measures(), (std::vector<std::pair<double, std::string>>{{185, "1 cup"}}));
}

TEST_F(FoodTablesTest, FoodWithoutMeasuresHasAnEmptyWeightView) {
  tables.LoadFoodData();
  data::TClientDataSet& food = tables.ClientDataSet1;
  // The loop stops at the first food with no measures; the ASSERT below fails if no food has an
  // empty view.
  for (int i = 1; i <= food.RecordCount(); ++i) {
    food.SetRecNo(i);
    if (tables.ClientDataSet2.IsEmpty()) break;
  }
  ASSERT_TRUE(tables.ClientDataSet2.IsEmpty());
  EXPECT_TRUE(tables.ClientDataSet2gm_wt.IsNull());
  EXPECT_EQ(tables.ClientDataSet2gm_wt.AsFloat(), 0);
  // With no measure the weight is null and reads as 0, and the label's weight text falls back to
  // 100g, the basis of the per-100 g amounts.
  EXPECT_EQ(label::LabelValues::GramWeightText(tables.ClientDataSet2gm_wt), "100g");
}

TEST_F(FoodTablesTest, BuildIndexesRecordsTheIndexWithoutReordering) {
  tables.LoadFoodData();
  data::TClientDataSet& food = tables.ClientDataSet1;
  const data::Field& description = food.FieldByName("DES_");
  const std::string first(food.StringAt(0, description)), last(food.StringAt(food.RecordCount() - 1, description));
  int scrolls = 0;
  // Replaces the handler with a counter, so any cursor move during BuildIndexes would show up.
  food.AfterScroll = [&](data::TClientDataSet&) { ++scrolls; };
  tables.BuildIndexes();
  ASSERT_EQ(food.IndexDefs().size(), 1u);
  EXPECT_EQ(food.IndexDefs()[0].Name, "DES_");
  EXPECT_EQ(food.IndexDefs()[0].Fields, "DES_");
  EXPECT_EQ(food.IndexDefs()[0].Options, data::ixCaseInsensitive);
  EXPECT_EQ(food.StringAt(0, description), first);
  EXPECT_EQ(food.StringAt(food.RecordCount() - 1, description), last);
  EXPECT_EQ(scrolls, 0);
}

// Real foods at their first measure, worked out by hand from the source's
// amounts per 100 g; B12, folate and selenium are in micrograms there.
TEST_F(FoodTablesTest, LabelsOfRealFoodsByTheirFirstMeasure) {
  struct Case {
    int food;
    const char* measure;
    std::map<std::string_view, std::string> expected;
  };
  const Case cases[] = {
      {9326,
       "1 cup, balls: 154 g",
       {{"lCal", "46.2"},
        {"lFat", "0.23g"},
        {"lFatCal", "Calories from Fat 2.1"},
        {"lFatPer", "0.4%"},
        {"lNa", "1.54mg"},
        {"lNaPer", "0.1%"},
        {"lb12", "0mcg"},
        {"lFolate", "4.62mcg"},
        {"lSeleniun", "0.62mcg"}}},
      {1009,  // cheddar: 0.83 mcg B12, 18 mcg folate, 13.9 mcg selenium, 3.11 mg zinc per 100 g
       "1 cup, diced: 132 g",
       {{"lb12", "1.1mcg"},
        {"lFolate", "23.76mcg"},
        {"lSeleniun", "18.35mcg"},
        {"lZinc", "4.11mg"},
        {"lNa", "819.72mg"}}},
      {12078,  // Brazil nuts: 1917 mcg selenium per 100 g
       "1 cup, whole: 133 g",
       {{"lSeleniun", "2549.61mcg"}, {"lZinc", "5.4mg"}}},
  };
  tables.LoadFoodData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measure);
    GoToFood(c.food);
    // LabelValues reads the current food and measure, so GoToFood must come first. Amounts scale
    // by grams over 100 and show at most two decimals. For cheddar at 132 g, folate is 18 × 1.32 =
    // 23.76, selenium is 13.9 × 1.32 = 18.348, shown as 18.35, and B12 is 0.83 × 1.32 = 1.0956,
    // shown as 1.1.
    const label::LabelValues values(tables.ClientDataSet1, tables.ClientDataSet2gm_wt);
    const label::LabelTexts texts = values.Compute();
    // The texts line up with kLabelControlNames by index, and only the controls that a case names
    // are checked.
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (auto it = c.expected.find(label::kLabelControlNames[i]); it != c.expected.end()) {
        EXPECT_EQ(texts[i], it->second) << it->first;
      }
    }
  }
}

// Runs in a temporary folder without Quorvel.cds. The error names the file as it was given, and
// the food table stays closed. The working directory is then put back for the tests that follow.
TEST_F(FoodTablesTest, MissingFileNamesItWithoutPrefix) {
  const auto folder = std::filesystem::temp_directory_path() / "quorvel-no-data";
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  try {
    tables.LoadFoodData();
    ADD_FAILURE() << "loaded";
  } catch (const core::EFOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file Quorvel.cds");
  }
  std::filesystem::current_path(previous);
  EXPECT_FALSE(tables.ClientDataSet1.Active());
}

}  // namespace
