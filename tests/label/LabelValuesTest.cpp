#include "label/LabelValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "FoodFixture.h"
#include "format/NumberFormat.h"
#include "tables/FoodTables.h"

namespace {

using fixture::FoodRow;

// One food per case, numbered from 1; a case with grams gets one measure of that weight.
struct LabelCase {
  const char* name;
  std::map<std::string, double> amounts;
  std::optional<double> grams;
  std::vector<std::pair<std::string_view, std::string>> expected;  // control, text
};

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
    block_ = fixture::WeightBlock(measures);
    tables_.emplace(fixture::Bytes(block_));
    const std::string foodBytes = fixture::FoodPacket(foods);
    tables_->ClientDataSet1.LoadFromPacket(fixture::Bytes(foodBytes));
    values_.emplace(tables_->ClientDataSet1, tables_->ClientDataSet2gm_wt);
  }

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
      {"units of the vitamins page",
       {{"VITD_IU", 40}, {"SE", 0.0004}, {"VITB12", 0.0025}, {"ZN", 1}},
       std::nullopt,
       {{"ld", "40IU"}, {"lSeleniun", "0mg"}, {"lb12", "0mg"}, {"lZinc", "1mg"}}},
  };
  Load(cases);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    tables_->ClientDataSet1.SetRecNo(static_cast<int>(i) + 1);
    const label::LabelTexts texts = values_->Compute();
    for (const auto& [control, text] : cases[i].expected) EXPECT_EQ(Text(texts, control), text) << control;
  }
}

TEST_F(LabelValuesTest, EmptyViewGivesTheZeroTexts) {
  Load({{"any", {{"FAT", 5}, {"ENERC_KCAL", 100}, {"VITA_IU", 3}}, 50, {}}});
  tables_->ClientDataSet1.OnFilterRecord = [](data::TClientDataSet&, bool& accept) { accept = false; };
  tables_->ClientDataSet1.SetFiltered(true);
  const std::set<std::string_view> inGrams = {"lFat", "lSatFat", "lPFat", "lMFat",  "lCarb",
                                              "lFib", "lSugar",  "lProt", "lWater", "lAlcohol"};
  const label::LabelTexts texts = values_->Compute();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view control = label::kLabelControlNames[i];
    const std::string expected = control == "lCal"                    ? "0"
                                 : control == "lFatCal"               ? "Calories from Fat 0"
                                 : control.ends_with("Per")           ? "0%"
                                 : control == "la" || control == "ld" ? "0IU"
                                 : inGrams.contains(control)          ? "0g"
                                                                      : "0mg";
    EXPECT_EQ(texts[i], expected) << control;
  }
}

TEST_F(LabelValuesTest, DecimalSeparatorIsTheUsers) {
  Load({{"fat", {{"FAT", 2.5}, {"CHOLE", 1234.5678}}, std::nullopt, {}}});
  format::SetDecimalSeparator(",");
  const label::LabelTexts texts = values_->Compute();
  EXPECT_EQ(Text(texts, "lFat"), "2,5g");
  EXPECT_EQ(Text(texts, "lCho"), "1234,57mg");
  EXPECT_EQ(Text(texts, "lFatCal"), "Calories from Fat 22,5");
}

TEST_F(LabelValuesTest, ServingFactorFollowsTheCurrentMeasure) {
  Load({{"with", {}, 28.35, {}}, {"without", {}, std::nullopt, {}}});
  EXPECT_DOUBLE_EQ(values_->ServingFactor(), 0.2835);
  tables_->ClientDataSet1.Next();
  EXPECT_EQ(values_->ServingFactor(), 1);
}

TEST_F(LabelValuesTest, DisplayTextsOfTheBoundFields) {
  Load({{"measured", {{"FAT", 3.25}, {"NA", 10}, {"PHYSTR", 0.02}}, 240, {}},
        {"unmeasured", {{"FAT", 3.25}}, std::nullopt, {}}});
  values_->BindDisplayTexts(tables_->ClientDataSet1, tables_->ClientDataSet2gm_wt);
  data::TField& fat = tables_->ClientDataSet1.FieldByName("FAT");
  data::TField& sodium = tables_->ClientDataSet1.FieldByName("NA");
  data::TField& phytosterols = tables_->ClientDataSet1.FieldByName("PHYSTR");
  data::TField& grams = tables_->ClientDataSet2gm_wt;
  EXPECT_EQ(fat.DisplayText(), "7.8g");
  EXPECT_EQ(sodium.DisplayText(), "24mg");
  EXPECT_EQ(phytosterols.DisplayText(), "0.05g");
  EXPECT_EQ(grams.DisplayText(), "240g");
  for (data::TField* field : {&fat, &grams}) {
    std::string forDisplay, forEditing;
    field->OnGetText(*field, forDisplay, true);
    field->OnGetText(*field, forEditing, false);
    EXPECT_EQ(forDisplay, forEditing);
  }
  tables_->ClientDataSet1.Next();
  EXPECT_EQ(fat.DisplayText(), "3.25g");
  EXPECT_EQ(grams.DisplayText(), "100g");
}

}  // namespace
