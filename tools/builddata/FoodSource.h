// The foods of the USDA SR24 archive: those its food index lists, each read from
// its own XML file.
#pragma once

#include <vector>

#include "FoodRecord.h"
#include "SourceArchive.h"

namespace builddata {

// The foods listed in usda_sr24/foods.index, ordered by food number. Throws
// std::runtime_error when the index names a food twice or a food's file is
// missing, malformed or holds another uid.
std::vector<FoodRecord> ReadFoodSource(const SourceArchive& archive);

}  // namespace builddata
