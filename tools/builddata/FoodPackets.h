// The two tables of the program as data packets, built from the source's foods.
#pragma once

#include <vector>

#include "FoodRecord.h"
#include "packet/Packet.h"

namespace builddata {

// One row per food, in the food list's order of DES_: NDB_NO, DES_ and the amounts the source
// has (null where it has none), every text in Windows-1252.
packet::Packet BuildFoodPacket(const std::vector<FoodRecord>& foods);

// One row per household measure: the foods in the order given, each food's
// measures in the order of its file. msre_desc is the amount in its shortest
// decimal form, a space and the measure's name ("1 cup, balls").
packet::Packet BuildWeightPacket(const std::vector<FoodRecord>& foods);

}  // namespace builddata
