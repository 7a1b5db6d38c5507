// The nutrients of the label and vitamins pages, one row each: the control
// that shows the amount, the food field it comes from, its unit, its daily
// value and its caption. The label's arithmetic, the fields' display texts and
// the pages' layout all read this table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace label {

// Kcal amounts show as a bare number. Micrograms print as "mcg", as US labels
// print them: nutrients that small read 0 in milligrams at two decimals.
enum class Unit { Kcal, Grams, Milligrams, Micrograms, IU };

// Main rows of the label page are bold; sub rows are indented under them.
enum class RowStyle { Main, Sub, Vitamin };

struct NutrientRow {
  std::string_view value;  // the control showing the amount
  std::string_view field;
  Unit unit;
  double dailyValue;         // 0: no percent shown
  std::string_view percent;  // the percent's control; a vitamin's is never shown
  std::string_view captionControl;
  std::string_view caption;
  RowStyle style;
  bool unitInDisplayText;  // the field's own display text is its label text
};

// In the order the pages show them.
inline constexpr NutrientRow kNutrientRows[] = {
    {"lCal", "ENERC_KCAL", Unit::Kcal, 0, {}, "Label4", "Calories", RowStyle::Main, false},
    {"lFat", "FAT", Unit::Grams, 65, "lFatPer", "Label6", "Total Fat", RowStyle::Main, true},
    {"lSatFat", "FASAT", Unit::Grams, 20, "lSatFatPer", "Label14", "Saturated Fat", RowStyle::Sub, true},
    {"lPFat", "FAPU", Unit::Grams, 0, {}, "Label15", "Polyunsaturated Fat", RowStyle::Sub, true},
    {"lMFat", "FAMS", Unit::Grams, 0, {}, "Label16", "Monunsaturated Fat", RowStyle::Sub, true},
    {"lCho", "CHOLE", Unit::Milligrams, 300, "lChoPer", "Label7", "Cholesterol", RowStyle::Main, true},
    {"lNa", "NA", Unit::Milligrams, 2400, "lNaPer", "Label8", "Sodium", RowStyle::Main, true},
    {"lK", "K", Unit::Milligrams, 3500, "lKPer", "Label9", "Potassium", RowStyle::Main, true},
    {"lCarb", "CHOCDF", Unit::Grams, 300, "lCarbPer", "Label10", "Total Carbohydrate", RowStyle::Main, true},
    {"lFib", "FIBTG", Unit::Grams, 25, "lFibPer", "Label17", "Detary Fiber", RowStyle::Sub, true},
    {"lSugar", "SUGAR", Unit::Grams, 0, {}, "Label18", "Sugar", RowStyle::Sub, true},
    {"lProt", "PROCNT", Unit::Grams, 0, {}, "Label11", "Protein", RowStyle::Main, true},
    {"lWater", "WATER", Unit::Grams, 0, {}, "Label22", "Water", RowStyle::Main, false},
    {"lAlcohol", "ALC", Unit::Grams, 0, {}, "Label23", "Alcohol", RowStyle::Main, false},
    {"lCaffiene", "CAFFN", Unit::Milligrams, 0, {}, "Label27", "Caffiene", RowStyle::Main, false},
    {"la", "VITA_IU", Unit::IU, 0, "Label53", "Label25", "Vitamin A", RowStyle::Vitamin, false},
    {"lb6", "VITB6A", Unit::Milligrams, 0, "Label54", "Label34", "Vitamin B6", RowStyle::Vitamin, false},
    {"lb12", "VITB12", Unit::Micrograms, 0, "Label55", "Label35", "Vitamin B12", RowStyle::Vitamin, false},
    {"lc", "VITC", Unit::Milligrams, 0, "Label56", "Label36", "Vitamin C", RowStyle::Vitamin, false},
    {"lCa", "CA", Unit::Milligrams, 0, "Label57", "Label28", "Calcium", RowStyle::Vitamin, false},
    {"lCo", "CU", Unit::Milligrams, 0, "Label58", "Label29", "Copper", RowStyle::Vitamin, false},
    {"ld", "VITD_IU", Unit::IU, 0, "Label74", "Label30", "Vitamin D", RowStyle::Vitamin, false},
    {"le", "VITE", Unit::Milligrams, 0, "Label75", "Label31", "Vitamin E", RowStyle::Vitamin, false},
    {"lFolate", "FOL", Unit::Micrograms, 0, "Label76", "Label37", "Folate", RowStyle::Vitamin, false},
    {"lIron", "FE", Unit::Milligrams, 0, "Label77", "Label32", "Iron", RowStyle::Vitamin, false},
    {"lMag", "MG", Unit::Milligrams, 0, "Label78", "Label61", "Magnesium", RowStyle::Vitamin, false},
    {"lMang", "MN", Unit::Milligrams, 0, "Label79", "Label62", "Manganese", RowStyle::Vitamin, false},
    {"lNaicin", "NIA", Unit::Milligrams, 0, "Label80", "Label66", "Niacin", RowStyle::Vitamin, false},
    {"lpa", "PANTAC", Unit::Milligrams, 0, "Label81", "Label67", "Pantothenic acid", RowStyle::Vitamin, false},
    {"lPhos", "P", Unit::Milligrams, 0, "Label82", "Label59", "Phosphorus", RowStyle::Vitamin, false},
    {"lRib", "RIFB", Unit::Milligrams, 0, "Label83", "Label65", "Ribaflavin", RowStyle::Vitamin, false},
    {"lSeleniun", "SE", Unit::Micrograms, 0, "Label84", "Label63", "Selenium", RowStyle::Vitamin, false},
    {"lThiamin", "THIA", Unit::Milligrams, 0, "Label85", "Label64", "Thiamin", RowStyle::Vitamin, false},
    {"lZinc", "ZN", Unit::Milligrams, 0, "Label86", "Label60", "Zinc", RowStyle::Vitamin, false},
};
inline constexpr std::size_t kNutrientRowCount = std::size(kNutrientRows);

// The calories from fat stand on the Calories row, where a percent would.
inline constexpr std::string_view kCaloriesFromFatControl = "lFatCal";

// The label's texts: each row's amount in row order, the calories from fat,
// then the percents of the rows with a daily value, in row order.
inline constexpr std::size_t kCaloriesFromFatText = kNutrientRowCount;
inline constexpr std::size_t kLabelTextCount =
    kNutrientRowCount + 1 + static_cast<std::size_t>(std::ranges::count_if(kNutrientRows, [](const NutrientRow& row) {
      return row.dailyValue > 0;
    }));

// Where the percent of the row at index row stands among the texts; the row must have a daily value.
constexpr std::size_t PercentText(std::size_t row) {
  std::size_t at = kCaloriesFromFatText + 1;
  for (std::size_t i = 0; i < row; ++i) at += kNutrientRows[i].dailyValue > 0 ? 1 : 0;
  return at;
}

// The controls the texts go to, in the order of the texts.
inline constexpr std::array<std::string_view, kLabelTextCount> kLabelControlNames = [] {
  std::array<std::string_view, kLabelTextCount> names{};
  for (std::size_t row = 0; row < kNutrientRowCount; ++row) {
    names[row] = kNutrientRows[row].value;
    if (kNutrientRows[row].dailyValue > 0) names[PercentText(row)] = kNutrientRows[row].percent;
  }
  names[kCaloriesFromFatText] = kCaloriesFromFatControl;
  return names;
}();

}  // namespace label
