// The fields of the food table and the weight table, in stored order: what the
// data builder writes and what the main window's field objects bind to.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/Field.h"

namespace fooddata {

using data::FieldKind;

struct FieldSpec {
  std::string_view name;
  FieldKind kind;
  int width = 0;          // text fields: the longest text, in characters
  bool required = false;  // no row holds a null in it
};

// One row per food: its number, its description and its amounts per 100 g.
inline constexpr auto kFoodFields = std::to_array<FieldSpec>({
    {"NDB_NO", FieldKind::Integer, 0, true},
    {"DES_", FieldKind::String, 200},
    {"PROCNT", FieldKind::Float},
    {"FAT", FieldKind::Float},
    {"CHOCDF", FieldKind::Float},
    {"ASH", FieldKind::Float},
    {"ENERC_KCAL", FieldKind::Float},
    {"ALC", FieldKind::Float},
    {"WATER", FieldKind::Float},
    {"CAFFN", FieldKind::Float},
    {"THEBRN", FieldKind::Float},
    {"ENERC_KJ", FieldKind::Float},
    {"SUGAR", FieldKind::Float},
    {"FIBTG", FieldKind::Float},
    {"CA", FieldKind::Float},
    {"FE", FieldKind::Float},
    {"MG", FieldKind::Float},
    {"P", FieldKind::Float},
    {"K", FieldKind::Float},
    {"NA", FieldKind::Float},
    {"ZN", FieldKind::Float},
    {"CU", FieldKind::Float},
    {"MN", FieldKind::Float},
    {"SE", FieldKind::Float},
    {"VITA_IU", FieldKind::Float},
    {"VITD_IU", FieldKind::Float},
    {"VITA_RE", FieldKind::Float},
    {"VITE", FieldKind::Float},
    {"VITC", FieldKind::Float},
    {"THIA", FieldKind::Float},
    {"RIFB", FieldKind::Float},
    {"NIA", FieldKind::Float},
    {"PANTAC", FieldKind::Float},
    {"VITB6A", FieldKind::Float},
    {"FOL", FieldKind::Float},
    {"VITB12", FieldKind::Float},
    {"TRP_G", FieldKind::Float},
    {"THR_G", FieldKind::Float},
    {"ILE_G", FieldKind::Float},
    {"LEU_G", FieldKind::Float},
    {"LYS_G", FieldKind::Float},
    {"MET_G", FieldKind::Float},
    {"CYS_G", FieldKind::Float},
    {"PHE_G", FieldKind::Float},
    {"TYR_G", FieldKind::Float},
    {"VAL_G", FieldKind::Float},
    {"ARG_G", FieldKind::Float},
    {"HIS_G", FieldKind::Float},
    {"ALA_G", FieldKind::Float},
    {"ASP_G", FieldKind::Float},
    {"GLU_G", FieldKind::Float},
    {"GLY_G", FieldKind::Float},
    {"PRO_G", FieldKind::Float},
    {"SER_G", FieldKind::Float},
    {"CHOLE", FieldKind::Float},
    {"FASAT", FieldKind::Float},
    {"PHYSTR", FieldKind::Float},
    {"FAMS", FieldKind::Float},
    {"FAPU", FieldKind::Float},
});

// One row per household measure of a food; ndb_no is the food number as five digits.
inline constexpr auto kWeightFields = std::to_array<FieldSpec>({
    {"ndb_no", FieldKind::String, 5},
    {"gm_wt", FieldKind::Float},
    {"msre_desc", FieldKind::String, 120},
});

// Both tables' text is Windows-1252, locale 1033 (English, United States).
inline constexpr std::int32_t kTableLocale = 1033;

}  // namespace fooddata
