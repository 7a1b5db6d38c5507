// Reads one food file of the source: <food uid name ...> holding <measure> and
// <nutrient> elements.
#pragma once

#include <string_view>

#include "FoodRecord.h"

namespace builddata {

// Throws std::runtime_error for malformed XML, a missing or malformed attribute,
// a uid that is not five digits or a nutrient given twice.
FoodRecord ParseFoodXml(std::string_view xml);

}  // namespace builddata
