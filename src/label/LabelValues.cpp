#include "label/LabelValues.h"

#include "format/NumberFormat.h"

namespace label {

const std::array<std::string_view, kLabelTextCount> kLabelControlNames = {
    "lCal",       "lFat",    "lSatFat", "lPFat",  "lMFat",     "lCho",      "lNa",   "lK",      "lCarb",
    "lFib",       "lSugar",  "lProt",   "lWater", "lAlcohol",  "lCaffiene", "la",    "lc",      "lb6",
    "lb12",       "lCa",     "lCo",     "ld",     "le",        "lFolate",   "lIron", "lMag",    "lMang",
    "lNaicin",    "lpa",     "lPhos",   "lRib",   "lSeleniun", "lThiamin",  "lZinc", "lFatCal", "lFatPer",
    "lSatFatPer", "lChoPer", "lNaPer",  "lKPer",  "lCarbPer",  "lFibPer",
};

LabelValues::LabelValues(const data::TClientDataSet& food, const data::TField& gramWeight)
    : gramWeight_(gramWeight),
      energy_(food.FieldByName("ENERC_KCAL")),
      fat_(food.FieldByName("FAT")),
      saturatedFat_(food.FieldByName("FASAT")),
      polyunsaturatedFat_(food.FieldByName("FAPU")),
      monounsaturatedFat_(food.FieldByName("FAMS")),
      cholesterol_(food.FieldByName("CHOLE")),
      sodium_(food.FieldByName("NA")),
      potassium_(food.FieldByName("K")),
      carbohydrate_(food.FieldByName("CHOCDF")),
      fibre_(food.FieldByName("FIBTG")),
      sugar_(food.FieldByName("SUGAR")),
      protein_(food.FieldByName("PROCNT")),
      water_(food.FieldByName("WATER")),
      alcohol_(food.FieldByName("ALC")),
      caffeine_(food.FieldByName("CAFFN")),
      vitaminA_(food.FieldByName("VITA_IU")),
      vitaminC_(food.FieldByName("VITC")),
      vitaminB6_(food.FieldByName("VITB6A")),
      vitaminB12_(food.FieldByName("VITB12")),
      calcium_(food.FieldByName("CA")),
      copper_(food.FieldByName("CU")),
      vitaminD_(food.FieldByName("VITD_IU")),
      vitaminE_(food.FieldByName("VITE")),
      folate_(food.FieldByName("FOL")),
      iron_(food.FieldByName("FE")),
      magnesium_(food.FieldByName("MG")),
      manganese_(food.FieldByName("MN")),
      niacin_(food.FieldByName("NIA")),
      pantothenicAcid_(food.FieldByName("PANTAC")),
      phosphorus_(food.FieldByName("P")),
      riboflavin_(food.FieldByName("RIFB")),
      selenium_(food.FieldByName("SE")),
      thiamin_(food.FieldByName("THIA")),
      zinc_(food.FieldByName("ZN")) {}

double LabelValues::ServingFactor() const {
  const double grams = gramWeight_.AsFloat();
  return grams > 0 ? grams / 100 : 1;
}

std::string LabelValues::FormatAmount(const data::TField& field, Unit unit) const {
  const char* suffix = unit == Unit::Grams ? "g" : unit == Unit::Milligrams ? "mg" : "IU";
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
  const long double calories = static_cast<long double>(energy_.AsFloat()) * ServingFactor();
  const long double fatCalories = static_cast<long double>(ServingFactor()) * fat_.AsFloat() * 9;
  return {
      format::FormatNumber(format::NumberPattern::UpToTwoDecimals, calories),
      FormatGrams(fat_),
      FormatGrams(saturatedFat_),
      FormatGrams(polyunsaturatedFat_),
      FormatGrams(monounsaturatedFat_),
      FormatMilligrams(cholesterol_),
      FormatMilligrams(sodium_),
      FormatMilligrams(potassium_),
      FormatGrams(carbohydrate_),
      FormatGrams(fibre_),
      FormatGrams(sugar_),
      FormatGrams(protein_),
      FormatGrams(water_),
      FormatGrams(alcohol_),
      FormatMilligrams(caffeine_),
      FormatIU(vitaminA_),
      FormatMilligrams(vitaminC_),
      FormatMilligrams(vitaminB6_),
      FormatMilligrams(vitaminB12_),
      FormatMilligrams(calcium_),
      FormatMilligrams(copper_),
      FormatIU(vitaminD_),
      FormatMilligrams(vitaminE_),
      FormatMilligrams(folate_),
      FormatMilligrams(iron_),
      FormatMilligrams(magnesium_),
      FormatMilligrams(manganese_),
      FormatMilligrams(niacin_),
      FormatMilligrams(pantothenicAcid_),
      FormatMilligrams(phosphorus_),
      FormatMilligrams(riboflavin_),
      FormatMilligrams(selenium_),
      FormatMilligrams(thiamin_),
      FormatMilligrams(zinc_),
      "Calories from Fat " + format::FormatNumber(format::NumberPattern::UpToOneDecimal, fatCalories),
      PercentOfDaily(fat_, 65),
      PercentOfDaily(saturatedFat_, 20),
      PercentOfDaily(cholesterol_, 300),
      PercentOfDaily(sodium_, 2400),
      PercentOfDaily(potassium_, 3500),
      PercentOfDaily(carbohydrate_, 300),
      PercentOfDaily(fibre_, 25),
  };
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
  for (const char* name : {"FAT", "CHOCDF", "PROCNT", "SUGAR", "FIBTG", "FASAT", "PHYSTR", "FAMS", "FAPU"}) {
    bind(name, Unit::Grams);
  }
  for (const char* name : {"K", "CHOLE", "NA"}) bind(name, Unit::Milligrams);
  gramWeight.OnGetText = [](data::TField& sender, std::string& text, bool) { text = GramWeightText(sender); };
}

}  // namespace label
