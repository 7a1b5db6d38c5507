/*
 * Checks label::LabelValues, which turns the current food row and its serving weight into the
 * texts of the nutrition label and into field display texts. Load packs one food per case, and one
 * measure for each case with grams, into fixture packets, builds FoodTables from them and
 * constructs values_ over ClientDataSet1 and its gm_wt field. Tests then select a food by record
 * number and call Compute, whose texts are indexed in step with kLabelControlNames. Expected texts
 * follow amount x grams / 100 with the unit appended, at most two decimals and no thousands
 * separator; a food without a measure, or with 0 g, keeps per-100 g amounts. TearDown restores "."
 * as the decimal separator, which one test changes globally.
 */
#include "label/LabelValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "FoodFixture.h"
#include "format/NumberFormat.h"
#include "tables/FoodTables.h"

namespace {

using fixture::FoodRow;

// One food per case, numbered from 1; a case with grams gets one measure of that weight.
struct LabelCase {
  const char* name;
  // Per-100 g amounts keyed by field name; a field not listed is null and reads zero.
  std::map<std::string, double> amounts;
  // nullopt means the food has no measure row.
  std::optional<double> grams;
  // Only the listed controls are checked, unless a test requires the full set.
  std::vector<std::pair<std::string_view, std::string>> expected;  // control, text
};

// Zero-pads the food number to five digits for the measure row's key, e.g. 7 gives "00007".
std::string Key(int number) {
  char key[16];
  std::snprintf(key, sizeof key, "%05d", number);
  return key;
}

class LabelValuesTest : public ::testing::Test {
 protected:
  void Load(const std::vector<LabelCase>& cases) {
    std::vector<FoodRow> foods;
    std::vector<fixture::MeasureRow> measures;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      char description[32];
      std::snprintf(description, sizeof description, "Food %03d", number);  // keeps the stored order
      foods.push_back({number, description, cases[i].amounts});
      if (cases[i].grams) measures.push_back({Key(number), *cases[i].grams, "1 serving"});
    }
    // Kept in a member so the weight block lives as long as tables_, which is built from it.
    block_ = fixture::WeightBlock(measures);
    tables_.emplace(fixture::Bytes(block_));
    const std::string foodBytes = fixture::FoodPacket(foods);
    tables_->ClientDataSet1.LoadFromPacket(fixture::Bytes(foodBytes));
    // Constructed last, over the data set and weight field filled above.
    values_.emplace(tables_->ClientDataSet1, tables_->ClientDataSet2gm_wt);
  }

  // Finds the control's position in kLabelControlNames and returns the text at that index of
  // texts.
  std::string Text(const label::LabelTexts& texts, std::string_view control) {
    const auto at = std::ranges::find(label::kLabelControlNames, control);
    EXPECT_NE(at, label::kLabelControlNames.end()) << control;
    return texts[static_cast<std::size_t>(at - label::kLabelControlNames.begin())];
  }

  void TearDown() override { format::SetDecimalSeparator("."); }

  std::string block_;
  std::optional<tables::FoodTables> tables_;
  std::optional<label::LabelValues> values_;
};

TEST_F(LabelValuesTest, TextsForEachFoodAndServing) {
  // Worked numbers: 3.25 g fat x 240 / 100 = 7.8 g, 7.8 x 9 = 70.2 calories from fat; 13 g giving
  // 20% makes fat's daily value 65 g, so 7.8 / 65 = 12%; 4800 mg sodium gives 200% (1200 mg gives
  // 50%), uncapped; at 28.35 g, 10 IU x 0.2835 = 2.835, shown 2.84.
  const std::vector<LabelCase> cases = {
      {"240 g of a food with 3.25 g fat",
       {{"FAT", 3.25}},
       240,
       {{"lFat", "7.8g"}, {"lFatCal", "Calories from Fat 70.2"}, {"lFatPer", "12%"}}},
      {"percentages at factor 1",
       {{"FAT", 13}, {"NA", 1200}, {"K", 3500}, {"CHOCDF", 300}},
       std::nullopt,
       {{"lFatPer", "20%"}, {"lNaPer", "50%"}, {"lKPer", "100%"}, {"lCarbPer", "100%"}}},
      {"percentages are not capped", {{"NA", 4800}}, std::nullopt, {{"lNaPer", "200%"}, {"lNa", "4800mg"}}},
      {"nulls",
       {},
       100,
       {{"lCal", "0"},
        {"lFat", "0g"},
        {"lFatCal", "Calories from Fat 0"},
        {"lFatPer", "0%"},
        {"la", "0IU"},
        {"lCho", "0mg"}}},
      {"rounding of small amounts",
       {{"FAT", 0.004}, {"FASAT", 0.005}, {"FAPU", 0.125}},
       std::nullopt,
       {{"lFat", "0g"}, {"lSatFat", "0.01g"}, {"lPFat", "0.13g"}}},
      {"no thousands separator",
       {{"CHOLE", 1234.5678}, {"ENERC_KCAL", 2500}},
       std::nullopt,
       {{"lCho", "1234.57mg"}, {"lCal", "2500"}}},
      {"a weight of 0 keeps amounts per 100 g", {{"PROCNT", 12.5}}, 0, {{"lProt", "12.5g"}}},
      {"28.35 g scales by 0.2835", {{"PROCNT", 100}, {"VITA_IU", 10}}, 28.35, {{"lProt", "28.35g"}, {"la", "2.84IU"}}},
      {"units of the vitamins page: the file keeps B12, folate and selenium in micrograms",
       {{"VITD_IU", 40}, {"SE", 0.4}, {"VITB12", 2.5}, {"ZN", 1}},
       std::nullopt,
       {{"ld", "40IU"}, {"lSeleniun", "0.4mcg"}, {"lb12", "2.5mcg"}, {"lFolate", "0mcg"}, {"lZinc", "1mg"}}},
  };
  Load(cases);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Foods are stored in number order, so record i + 1 is case i's food, and its measure sets the
    // serving.
    tables_->ClientDataSet1.SetRecNo(static_cast<int>(i) + 1);
    const label::LabelTexts texts = values_->Compute();
    for (const auto& [control, text] : cases[i].expected) EXPECT_EQ(Text(texts, control), text) << control;
  }
}

// Every text of the label for one food at two servings. The amounts are non-zero
// and distinct, and the percents not round, so that a wrong daily value, field,
// unit or number pattern shows in the text it produces.
TEST_F(LabelValuesTest, AllTextsOfAFoodAtTwoServings) {
  // Per 100 g at factor 1 and at 28.35 g: 231.47 x 0.2835 = 65.62; fat 12.87 / 65 = 19.8%; 12.87 x
  // 9 = 115.83, shown 115.8; at 28.35 g fat is 3.6486, giving 3.65g, 32.8 calories from fat and
  // 5.6%.
  const std::map<std::string, double> amounts = {
      {"ENERC_KCAL", 231.47}, {"FAT", 12.87}, {"FASAT", 3.46},   {"FAPU", 1.23},     {"FAMS", 4.56},   {"CHOLE", 41.7},
      {"NA", 530.4},          {"K", 367.5},   {"CHOCDF", 23.61}, {"FIBTG", 2.87},    {"SUGAR", 5.67},  {"PROCNT", 8.91},
      {"WATER", 61.29},       {"ALC", 0.37},  {"CAFFN", 12.5},   {"VITA_IU", 123.4}, {"VITC", 7.81},   {"VITB6A", 0.14},
      {"VITB12", 0.33},       {"CA", 19.04},  {"CU", 0.07},      {"VITD_IU", 2.5},   {"VITE", 0.61},   {"FOL", 14.2},
      {"FE", 1.09},           {"MG", 21.3},   {"MN", 0.25},      {"NIA", 3.12},      {"PANTAC", 0.49}, {"P", 104.6},
      {"RIFB", 0.18},         {"SE", 9.03},   {"THIA", 0.26},    {"ZN", 0.93},
  };
  // Worked out by hand: amount x grams / 100; percent = amount x grams / 100 / daily value x 100.
  const std::vector<LabelCase> cases = {
      {"per 100 g",
       amounts,
       std::nullopt,
       {{"lCal", "231.47"},
        {"lFat", "12.87g"},
        {"lSatFat", "3.46g"},
        {"lPFat", "1.23g"},
        {"lMFat", "4.56g"},
        {"lCho", "41.7mg"},
        {"lNa", "530.4mg"},
        {"lK", "367.5mg"},
        {"lCarb", "23.61g"},
        {"lFib", "2.87g"},
        {"lSugar", "5.67g"},
        {"lProt", "8.91g"},
        {"lWater", "61.29g"},
        {"lAlcohol", "0.37g"},
        {"lCaffiene", "12.5mg"},
        {"la", "123.4IU"},
        {"lc", "7.81mg"},
        {"lb6", "0.14mg"},
        {"lb12", "0.33mcg"},
        {"lCa", "19.04mg"},
        {"lCo", "0.07mg"},
        {"ld", "2.5IU"},
        {"le", "0.61mg"},
        {"lFolate", "14.2mcg"},
        {"lIron", "1.09mg"},
        {"lMag", "21.3mg"},
        {"lMang", "0.25mg"},
        {"lNaicin", "3.12mg"},
        {"lpa", "0.49mg"},
        {"lPhos", "104.6mg"},
        {"lRib", "0.18mg"},
        {"lSeleniun", "9.03mcg"},
        {"lThiamin", "0.26mg"},
        {"lZinc", "0.93mg"},
        {"lFatCal", "Calories from Fat 115.8"},
        {"lFatPer", "19.8%"},
        {"lSatFatPer", "17.3%"},
        {"lChoPer", "13.9%"},
        {"lNaPer", "22.1%"},
        {"lKPer", "10.5%"},
        {"lCarbPer", "7.9%"},
        {"lFibPer", "11.5%"}}},
      {"28.35 g",
       amounts,
       28.35,
       {{"lCal", "65.62"},
        {"lFat", "3.65g"},
        {"lSatFat", "0.98g"},
        {"lPFat", "0.35g"},
        {"lMFat", "1.29g"},
        {"lCho", "11.82mg"},
        {"lNa", "150.37mg"},
        {"lK", "104.19mg"},
        {"lCarb", "6.69g"},
        {"lFib", "0.81g"},
        {"lSugar", "1.61g"},
        {"lProt", "2.53g"},
        {"lWater", "17.38g"},
        {"lAlcohol", "0.1g"},
        {"lCaffiene", "3.54mg"},
        {"la", "34.98IU"},
        {"lc", "2.21mg"},
        {"lb6", "0.04mg"},
        {"lb12", "0.09mcg"},
        {"lCa", "5.4mg"},
        {"lCo", "0.02mg"},
        {"ld", "0.71IU"},
        {"le", "0.17mg"},
        {"lFolate", "4.03mcg"},
        {"lIron", "0.31mg"},
        {"lMag", "6.04mg"},
        {"lMang", "0.07mg"},
        {"lNaicin", "0.88mg"},
        {"lpa", "0.14mg"},
        {"lPhos", "29.65mg"},
        {"lRib", "0.05mg"},
        {"lSeleniun", "2.56mcg"},
        {"lThiamin", "0.07mg"},
        {"lZinc", "0.26mg"},
        {"lFatCal", "Calories from Fat 32.8"},
        {"lFatPer", "5.6%"},
        {"lSatFatPer", "4.9%"},
        {"lChoPer", "3.9%"},
        {"lNaPer", "6.3%"},
        {"lKPer", "3%"},
        {"lCarbPer", "2.2%"},
        {"lFibPer", "3.3%"}}},
  };
  Load(cases);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    tables_->ClientDataSet1.SetRecNo(static_cast<int>(i) + 1);
    // A map collapses duplicate controls, so matching kLabelTextCount proves each text is listed
    // exactly once.
    const std::map<std::string_view, std::string> expected(cases[i].expected.begin(), cases[i].expected.end());
    ASSERT_EQ(expected.size(), label::kLabelTextCount);
    const label::LabelTexts texts = values_->Compute();
    // Every computed text is checked, so one with no expected entry fails.
    for (std::size_t t = 0; t < texts.size(); ++t) {
      const std::string_view control = label::kLabelControlNames[t];
      ASSERT_TRUE(expected.contains(control)) << control;
      EXPECT_EQ(texts[t], expected.at(control)) << control;
    }
  }
}

TEST_F(LabelValuesTest, EmptyViewGivesTheZeroTexts) {
  Load({{"any", {{"FAT", 5}, {"ENERC_KCAL", 100}, {"VITA_IU", 3}}, 50, {}}});
  // The filter rejects every row, so the view is empty although the one food has amounts and a 50
  // g measure.
  tables_->ClientDataSet1.OnFilterRecord = [](data::TClientDataSet&, bool& accept) { accept = false; };
  tables_->ClientDataSet1.SetFiltered(true);
  // Each row's amount reads zero in its unit, and each percent shown zero.
  const std::map<label::Unit, std::string> zeroIn = {{label::Unit::Kcal, "0"},
                                                     {label::Unit::Grams, "0g"},
                                                     {label::Unit::Milligrams, "0mg"},
                                                     {label::Unit::Micrograms, "0mcg"},
                                                     {label::Unit::IU, "0IU"}};
  std::map<std::string_view, std::string> expected = {{"lFatCal", "Calories from Fat 0"}};
  // One value text per nutrient row, in that row's unit, and a percent only where the row has a
  // daily value; with lFatCal this must account for every text, as the size check proves.
  for (const label::NutrientRow& row : label::kNutrientRows) {
    expected.emplace(row.value, zeroIn.at(row.unit));
    if (row.dailyValue > 0) expected.emplace(row.percent, "0%");
  }
  const label::LabelTexts texts = values_->Compute();
  ASSERT_EQ(expected.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view control = label::kLabelControlNames[i];
    ASSERT_TRUE(expected.contains(control)) << control;
    EXPECT_EQ(texts[i], expected.at(control)) << control;
  }
}

TEST_F(LabelValuesTest, DecimalSeparatorIsTheUsers) {
  Load({{"fat", {{"FAT", 2.5}, {"CHOLE", 1234.5678}}, std::nullopt, {}}});
  // With a comma separator: 2.5 g, 1234.5678 rounded to 1234.57, and 2.5 x 9 = 22.5 calories from
  // fat.
  format::SetDecimalSeparator(",");
  const label::LabelTexts texts = values_->Compute();
  EXPECT_EQ(Text(texts, "lFat"), "2,5g");
  EXPECT_EQ(Text(texts, "lCho"), "1234,57mg");
  EXPECT_EQ(Text(texts, "lFatCal"), "Calories from Fat 22,5");
}

TEST_F(LabelValuesTest, ServingFactorFollowsTheCurrentMeasure) {
  Load({{"with", {}, 28.35, {}}, {"without", {}, std::nullopt, {}}});
  // 28.35 / 100 = 0.2835, compared within floating-point rounding; the second food has no measure,
  // so its factor is exactly 1.
  EXPECT_DOUBLE_EQ(values_->ServingFactor(), 0.2835);
  tables_->ClientDataSet1.Next();
  EXPECT_EQ(values_->ServingFactor(), 1);
}

TEST_F(LabelValuesTest, DisplayTextsOfTheBoundFields) {
  Load({{"measured", {{"FAT", 3.25}, {"NA", 10}, {"PHYSTR", 0.02}}, 240, {}},
        {"unmeasured", {{"FAT", 3.25}}, std::nullopt, {}}});
  // Binds text handlers to the data set's fields; the first food is measured at 240 g, a factor of
  // 2.4.
  values_->BindDisplayTexts(tables_->ClientDataSet1, tables_->ClientDataSet2gm_wt);
  data::Field& fat = tables_->ClientDataSet1.FieldByName("FAT");
  data::Field& sodium = tables_->ClientDataSet1.FieldByName("NA");
  data::Field& phytosterols = tables_->ClientDataSet1.FieldByName("PHYSTR");
  data::Field& grams = tables_->ClientDataSet2gm_wt;
  EXPECT_EQ(fat.DisplayText(), "7.8g");
  EXPECT_EQ(sodium.DisplayText(), "24mg");
  // 0.02 x 2.4 = 0.048, rounded to 0.05.
  EXPECT_EQ(phytosterols.DisplayText(), "0.05g");
  EXPECT_EQ(grams.DisplayText(), "240g");
  // Fat and the weight field give the same text whether asked for display or for editing.
  for (data::Field* field : {&fat, &grams}) {
    std::string forDisplay, forEditing;
    field->OnGetText(*field, forDisplay, true);
    field->OnGetText(*field, forEditing, false);
    EXPECT_EQ(forDisplay, forEditing);
  }
  // The unmeasured food keeps 3.25 g per 100 g, and the weight field then reads 100g.
  tables_->ClientDataSet1.Next();
  EXPECT_EQ(fat.DisplayText(), "3.25g");
  EXPECT_EQ(grams.DisplayText(), "100g");
}

// Each field bound to a display text gives its own amount scaled to the
// serving, with its unit, whether asked for display or for editing; the
// label's rows whose fields are bound show that same text.
TEST_F(LabelValuesTest, EveryBoundFieldsDisplayTextCarriesItsUnit) {
  struct Expected {
    const char* field;
    double per100Grams;
    const char* atTheServing;  // 240 g
  };
  // At 240 g each amount is multiplied by 2.4: CHOCDF 12.5 gives 30g, PROCNT 1.1 gives 2.64g,
  // CHOLE 12 gives 28.8mg.
  const Expected fields[] = {
      {"FAT", 3.25, "7.8g"},   {"CHOCDF", 12.5, "30g"}, {"PROCNT", 1.1, "2.64g"},  {"SUGAR", 0.5, "1.2g"},
      {"FIBTG", 2.25, "5.4g"}, {"FASAT", 0.75, "1.8g"}, {"PHYSTR", 0.02, "0.05g"}, {"FAMS", 1.5, "3.6g"},
      {"FAPU", 0.25, "0.6g"},  {"K", 150, "360mg"},     {"CHOLE", 12, "28.8mg"},   {"NA", 10, "24mg"},
  };
  std::map<std::string, double> amounts;
  for (const Expected& e : fields) amounts[e.field] = e.per100Grams;
  Load({{"measured", amounts, 240, {}}});
  values_->BindDisplayTexts(tables_->ClientDataSet1, tables_->ClientDataSet2gm_wt);

  for (const Expected& e : fields) {
    SCOPED_TRACE(e.field);
    data::Field& field = tables_->ClientDataSet1.FieldByName(e.field);
    // OnGetText is a callable; an unset one means the field was not bound.
    ASSERT_TRUE(field.OnGetText) << "no display text";
    EXPECT_EQ(field.DisplayText(), e.atTheServing);
    std::string forEditing;
    field.OnGetText(field, forEditing, false);
    EXPECT_EQ(forEditing, e.atTheServing);
  }
  EXPECT_EQ(tables_->ClientDataSet2gm_wt.DisplayText(), "240g");

  const label::LabelTexts texts = values_->Compute();
  // Only rows whose field is bound are compared, and each label text must equal that field's
  // display text.
  for (const label::NutrientRow& row : label::kNutrientRows) {
    data::Field& field = tables_->ClientDataSet1.FieldByName(row.field);
    if (field.OnGetText) {
      EXPECT_EQ(field.DisplayText(), Text(texts, row.value)) << row.field;
    }
  }
}

}  // namespace
