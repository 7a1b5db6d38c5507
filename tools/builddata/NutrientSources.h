// Which nutrient of the source fills which amount field of the food table, and
// by how much the source's amount is divided so that it is in the unit the
// label prints after that field.
#pragma once

#include <array>
#include <string_view>

#include "fooddata/FoodSchema.h"

namespace builddata {

struct NutrientSource {
  std::string_view sourceName;  // the name attribute of <nutrient>
  std::string_view field;       // the food table's field
  double divisor = 1;
};

inline constexpr std::array kNutrientSources{
    NutrientSource{"Protein", "PROCNT"},
    NutrientSource{"Fat", "FAT"},
    NutrientSource{"Carbs", "CHOCDF"},
    NutrientSource{"Ash", "ASH"},
    NutrientSource{"Energy", "ENERC_KCAL"},
    NutrientSource{"Alcohol", "ALC"},
    NutrientSource{"Water", "WATER"},
    NutrientSource{"Caffeine", "CAFFN"},
    NutrientSource{"Sugars", "SUGAR"},
    NutrientSource{"Fiber", "FIBTG"},
    NutrientSource{"Calcium", "CA"},
    NutrientSource{"Iron", "FE"},
    NutrientSource{"Magnesium", "MG"},
    NutrientSource{"Phosphorus", "P"},
    NutrientSource{"Potassium", "K"},
    NutrientSource{"Sodium", "NA"},
    NutrientSource{"Zinc", "ZN"},
    NutrientSource{"Copper", "CU"},
    NutrientSource{"Manganese", "MN"},
    NutrientSource{"Selenium", "SE"},
    NutrientSource{"Vitamin A", "VITA_IU"},
    NutrientSource{"Vitamin D", "VITD_IU"},
    NutrientSource{"Vitamin E", "VITE"},
    NutrientSource{"Vitamin C", "VITC"},
    NutrientSource{"B1 (Thiamine)", "THIA"},
    NutrientSource{"B2 (Riboflavin)", "RIFB"},
    NutrientSource{"B3 (Niacin)", "NIA"},
    NutrientSource{"B5 (Pantothenic Acid)", "PANTAC"},
    NutrientSource{"B6 (Pyridoxine)", "VITB6A"},
    NutrientSource{"Folate", "FOL"},
    NutrientSource{"B12 (Cyanocobalamin)", "VITB12"},
    NutrientSource{"TRP", "TRP_G"},
    NutrientSource{"THR", "THR_G"},
    NutrientSource{"ILE", "ILE_G"},
    NutrientSource{"LEU", "LEU_G"},
    NutrientSource{"LYS", "LYS_G"},
    NutrientSource{"MET", "MET_G"},
    NutrientSource{"CYS", "CYS_G"},
    NutrientSource{"PHE", "PHE_G"},
    NutrientSource{"TYR", "TYR_G"},
    NutrientSource{"VAL", "VAL_G"},
    NutrientSource{"ARG", "ARG_G"},
    NutrientSource{"HIS", "HIS_G"},
    NutrientSource{"ALA", "ALA_G"},
    NutrientSource{"ASP", "ASP_G"},
    NutrientSource{"GLU", "GLU_G"},
    NutrientSource{"GLY", "GLY_G"},
    NutrientSource{"PRO", "PRO_G"},
    NutrientSource{"SER", "SER_G"},
    NutrientSource{"Cholesterol", "CHOLE"},
    NutrientSource{"Saturated", "FASAT"},
    NutrientSource{"Phytosterol", "PHYSTR", 1000},  // mg in the source, g on the label
    NutrientSource{"Monounsaturated", "FAMS"},
    NutrientSource{"Polyunsaturated", "FAPU"},
};

// The amount fields of the food table that no nutrient of the source fills: they stay null.
inline constexpr std::array<std::string_view, 3> kFieldsWithoutSource{"THEBRN", "ENERC_KJ", "VITA_RE"};

// Every source names an amount field of the food table, and no field or source is used twice;
// every other amount field is one of those without a source.
consteval bool NutrientSourcesFitTheSchema() {
  std::size_t floatFields = 0;
  for (const fooddata::FieldSpec& spec : fooddata::kFoodFields) {
    if (spec.kind == fooddata::FieldKind::Float) ++floatFields;
  }
  for (std::string_view field : kFieldsWithoutSource) {
    bool isAmountField = false;
    for (const fooddata::FieldSpec& spec : fooddata::kFoodFields) {
      isAmountField |= spec.name == field && spec.kind == fooddata::FieldKind::Float;
    }
    for (const NutrientSource& source : kNutrientSources) {
      if (source.field == field) return false;
    }
    if (!isAmountField) return false;
  }
  for (std::size_t i = 0; i < kNutrientSources.size(); ++i) {
    bool isAmountField = false;
    for (const fooddata::FieldSpec& spec : fooddata::kFoodFields) {
      isAmountField |= spec.name == kNutrientSources[i].field && spec.kind == fooddata::FieldKind::Float;
    }
    if (!isAmountField) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kNutrientSources[j].field == kNutrientSources[i].field ||
          kNutrientSources[j].sourceName == kNutrientSources[i].sourceName) {
        return false;
      }
    }
  }
  return kNutrientSources.size() == floatFields - kFieldsWithoutSource.size();
}
static_assert(NutrientSourcesFitTheSchema());

}  // namespace builddata
