#include "label/LabelValues.h"

#include <algorithm>
#include <iterator>

#include "data/CellValue.h"
#include "format/NumberFormat.h"

namespace label {

namespace {

// The row whose amount the calories from fat are computed from.
constexpr std::size_t kFatRow = static_cast<std::size_t>(
    std::ranges::find(kNutrientRows, std::string_view("FAT"), &NutrientRow::field) - std::begin(kNutrientRows));
static_assert(kFatRow < kNutrientRowCount, "the calories from fat read the fat row");

const char* SuffixOf(Unit unit) {
  return unit == Unit::Grams        ? "g"
         : unit == Unit::Milligrams ? "mg"
         : unit == Unit::Micrograms ? "mcg"
         : unit == Unit::IU         ? "IU"
                                    : "";
}

std::string ZeroAmount(Unit unit) { return std::string("0") + SuffixOf(unit); }

// A stored amount that is not null, scaled to the serving, with its unit.
std::string ScaledAmount(double stored, Unit unit, double factor) {
  const long double amount = static_cast<long double>(stored) * factor;
  return format::FormatNumber(format::NumberPattern::UpToTwoDecimals, amount) + SuffixOf(unit);
}

std::string PercentOfDaily(double stored, double factor, double dailyAmount) {
  // The quotient is formed in extended precision and handed on as a double.
  const long double share = static_cast<long double>(factor) * stored / dailyAmount;
  return LabelValues::FormatPercent(static_cast<double>(share));
}

}  // namespace

LabelValues::LabelValues(const data::TClientDataSet& food, const data::Field& gramWeight) : gramWeight_(gramWeight) {
  for (std::size_t row = 0; row < kNutrientRowCount; ++row) fields_[row] = &food.FieldByName(kNutrientRows[row].field);
}

double LabelValues::ServingFactor() const {
  const double grams = gramWeight_.AsFloat();
  return grams > 0 ? grams / 100 : 1;
}

std::string LabelValues::FormatAmount(const data::Field& field, Unit unit) const {
  const packet::PacketCell value = field.Value();
  // The null test comes first: a missing amount never consults the serving.
  if (data::IsNull(value)) return ZeroAmount(unit);
  return ScaledAmount(data::NumberOf(value), unit, ServingFactor());
}

std::string LabelValues::FormatGrams(const data::Field& field) const { return FormatAmount(field, Unit::Grams); }
std::string LabelValues::FormatMilligrams(const data::Field& field) const {
  return FormatAmount(field, Unit::Milligrams);
}
std::string LabelValues::FormatIU(const data::Field& field) const { return FormatAmount(field, Unit::IU); }

std::string LabelValues::FormatPercent(double fraction) {
  return format::FormatNumber(format::NumberPattern::UpToOneDecimal, static_cast<long double>(fraction) * 100) + "%";
}

LabelTexts LabelValues::Compute() const {
  // Each field of the two current rows is read once.
  const double factor = ServingFactor();
  LabelTexts texts;
  double fat = 0;
  for (std::size_t row = 0; row < kNutrientRowCount; ++row) {
    const NutrientRow& nutrient = kNutrientRows[row];
    const packet::PacketCell value = fields_[row]->Value();
    const double stored = data::NumberOf(value);
    texts[row] = data::IsNull(value) ? ZeroAmount(nutrient.unit) : ScaledAmount(stored, nutrient.unit, factor);
    if (nutrient.dailyValue > 0) texts[PercentText(row)] = PercentOfDaily(stored, factor, nutrient.dailyValue);
    if (row == kFatRow) fat = stored;
  }
  const long double fatCalories = static_cast<long double>(factor) * fat * 9;
  texts[kCaloriesFromFatText] =
      "Calories from Fat " + format::FormatNumber(format::NumberPattern::UpToOneDecimal, fatCalories);
  return texts;
}

std::string LabelValues::GramWeightText(const data::Field& gramWeight) {
  const packet::PacketCell value = gramWeight.Value();
  if (data::IsNull(value)) return "100g";
  return format::NumberText(data::NumberOf(value)) + "g";
}

void LabelValues::BindDisplayTexts(data::TClientDataSet& food, data::Field& gramWeight) const {
  // The same text whether it is asked for display or for editing.
  const auto bind = [&](std::string_view fieldName, Unit unit) {
    food.FieldByName(fieldName).OnGetText = [this, unit](data::Field& sender, std::string& text, bool) {
      text = FormatAmount(sender, unit);
    };
  };
  for (const NutrientRow& row : kNutrientRows) {
    if (row.unitInDisplayText) bind(row.field, row.unit);
  }
  // Phytosterols are not on the label; their text carries the unit as the fats' do.
  bind("PHYSTR", Unit::Grams);
  gramWeight.OnGetText = [](data::Field& sender, std::string& text, bool) { text = GramWeightText(sender); };
}

}  // namespace label
