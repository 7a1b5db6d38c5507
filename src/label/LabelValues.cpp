#include "label/LabelValues.h"

#include "format/NumberFormat.h"

namespace label {

LabelValues::LabelValues(const data::TClientDataSet& food, const data::TField& gramWeight)
    : gramWeight_(gramWeight), fat_(food.FieldByName("FAT")) {
  for (std::size_t row = 0; row < kNutrientRowCount; ++row) fields_[row] = &food.FieldByName(kNutrientRows[row].field);
}

double LabelValues::ServingFactor() const {
  const double grams = gramWeight_.AsFloat();
  return grams > 0 ? grams / 100 : 1;
}

std::string LabelValues::FormatAmount(const data::TField& field, Unit unit) const {
  const char* suffix = unit == Unit::Grams        ? "g"
                       : unit == Unit::Milligrams ? "mg"
                       : unit == Unit::Micrograms ? "mcg"
                       : unit == Unit::IU         ? "IU"
                                                  : "";
  // The null test comes first: a missing amount never consults the serving.
  if (field.IsNull()) return std::string("0") + suffix;
  const long double amount = static_cast<long double>(field.AsFloat()) * ServingFactor();
  return format::FormatNumber(format::NumberPattern::UpToTwoDecimals, amount) + suffix;
}

std::string LabelValues::FormatGrams(const data::TField& field) const { return FormatAmount(field, Unit::Grams); }
std::string LabelValues::FormatMilligrams(const data::TField& field) const {
  return FormatAmount(field, Unit::Milligrams);
}
std::string LabelValues::FormatIU(const data::TField& field) const { return FormatAmount(field, Unit::IU); }

std::string LabelValues::FormatPercent(double fraction) {
  return format::FormatNumber(format::NumberPattern::UpToOneDecimal, static_cast<long double>(fraction) * 100) + "%";
}

std::string LabelValues::PercentOfDaily(const data::TField& field, double dailyAmount) const {
  // The quotient is formed in extended precision and handed on as a double.
  const long double share = static_cast<long double>(ServingFactor()) * field.AsFloat() / dailyAmount;
  return FormatPercent(static_cast<double>(share));
}

LabelTexts LabelValues::Compute() const {
  LabelTexts texts;
  for (std::size_t row = 0; row < kNutrientRowCount; ++row) {
    const NutrientRow& nutrient = kNutrientRows[row];
    texts[row] = FormatAmount(*fields_[row], nutrient.unit);
    if (nutrient.dailyValue > 0) texts[PercentText(row)] = PercentOfDaily(*fields_[row], nutrient.dailyValue);
  }
  const long double fatCalories = static_cast<long double>(ServingFactor()) * fat_.AsFloat() * 9;
  texts[kCaloriesFromFatText] =
      "Calories from Fat " + format::FormatNumber(format::NumberPattern::UpToOneDecimal, fatCalories);
  return texts;
}

std::string LabelValues::GramWeightText(const data::TField& gramWeight) {
  if (gramWeight.IsNull()) return "100g";
  return format::NumberText(gramWeight.AsFloat()) + "g";
}

void LabelValues::BindDisplayTexts(data::TClientDataSet& food, data::TField& gramWeight) const {
  // The same text whether it is asked for display or for editing.
  const auto bind = [&](std::string_view fieldName, Unit unit) {
    food.FieldByName(fieldName).OnGetText = [this, unit](data::TField& sender, std::string& text, bool) {
      text = FormatAmount(sender, unit);
    };
  };
  for (const NutrientRow& row : kNutrientRows) {
    if (row.unitInDisplayText) bind(row.field, row.unit);
  }
  // Phytosterols are not on the label; their text carries the unit as the fats' do.
  bind("PHYSTR", Unit::Grams);
  gramWeight.OnGetText = [](data::TField& sender, std::string& text, bool) { text = GramWeightText(sender); };
}

}  // namespace label
