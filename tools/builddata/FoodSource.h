// The foods of the USDA SR24 archive: those its food index lists, each read from
// its own XML file.
#pragma once

#include <cstddef>
#include <vector>

#include "FoodRecord.h"
#include "SourceArchive.h"

namespace builddata {

// How much of the archive is read at most. SR24's index is 0.5 MB, its largest
// food file 4 KB, all its food files 20 MB together.
struct SourceLimits {
  std::size_t indexBytes = 16 << 20;
  std::size_t foodFileBytes = 1 << 20;
  std::size_t foodFilesBytes = 512 << 20;
};

// The foods listed in usda_sr24/foods.index, ordered by food number. Reads the
// index and the files it lists, nothing else. Throws std::runtime_error when
// the index lists no food or a food twice, a file is over its limit, or a
// food's file is missing, malformed or holds another uid.
std::vector<FoodRecord> ReadFoodSource(const SourceArchive& archive, const SourceLimits& limits = {});

}  // namespace builddata
