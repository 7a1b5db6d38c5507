/*
 * Turns parsed foods into two table packets. The food packet holds the number, the name and each
 * amount listed in kNutrientSources, divided by its divisor. Its rows are then stably sorted by
 * description with data::CompareValues. The weight packet holds one row per measure, in input
 * order. Columns are looked up from field names at compile time. Any text Windows-1252 cannot
 * represent throws std::runtime_error, which stops the build.
 */
#include "FoodPackets.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "DecimalText.h"
#include "InputExcerpt.h"
#include "NutrientSources.h"
#include "codepage/Windows1252.h"
#include "data/Collation.h"
#include "fooddata/FoodSchema.h"
#include "fooddata/TablePacket.h"
#include "packet/PacketWriter.h"

namespace builddata {
namespace {

// Texts are stored in the tables' code page; a character it lacks stops the build.
std::string TableText(const QString& text) {
  // An empty optional means some character has no Windows-1252 byte.
  if (std::optional<std::string> bytes = codepage::ToWindows1252(text)) return *std::move(bytes);
  throw std::runtime_error("\"" + Excerpt(text.toStdString()) +
                           "\" holds a character that Windows-1252 cannot represent");
}

// Because this is constexpr, the constexpr callers below resolve their columns while compiling.
constexpr std::size_t FoodColumn(std::string_view field) { return fooddata::ColumnOf(fooddata::kFoodFields, field); }

// Runs once at compile time: kNutrientColumns[i] is the food-table column for kNutrientSources[i],
// index for index.
constexpr auto kNutrientColumns = [] {
  std::array<std::size_t, kNutrientSources.size()> columns{};
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = FoodColumn(kNutrientSources[i].field);
  return columns;
}();

// Weight rows are written by position.
static_assert(fooddata::kWeightFields[0].name == "ndb_no" && fooddata::kWeightFields[1].name == "gm_wt" &&
              fooddata::kWeightFields[2].name == "msre_desc");

}  // namespace

packet::Packet BuildFoodPacket(const std::vector<FoodRecord>& foods) {
  packet::Packet table = fooddata::EmptyTablePacket(fooddata::kFoodFields);
  constexpr std::size_t numberColumn = FoodColumn("NDB_NO");
  constexpr std::size_t descriptionColumn = FoodColumn("DES_");
  table.rows.reserve(foods.size());
  for (const FoodRecord& food : foods) {
    // Cells not assigned below keep the value the PacketRow constructor gives them.
    packet::PacketRow row(fooddata::kFoodFields.size());
    row[numberColumn] = std::int64_t{food.number};
    row[descriptionColumn] = TableText(food.name);
    for (std::size_t i = 0; i < kNutrientSources.size(); ++i) {
      const auto amount = food.nutrients.find(kNutrientSources[i].sourceName);
      // Nutrients the food lacks are skipped. Example: Phytosterol 150 in the source is divided by
      // 1000 and stored as 0.15.
      if (amount != food.nutrients.end()) row[kNutrientColumns[i]] = amount->second / kNutrientSources[i].divisor;
    }
    table.rows.push_back(std::move(row));
  }
  // Stored in the food list's order, so that loading finds it sorted.
  std::ranges::stable_sort(table.rows, [](const packet::PacketRow& a, const packet::PacketRow& b) {
    // The sort is stable, so foods whose descriptions compare equal keep their input order.
    return data::CompareValues(packet::CellOf(a[descriptionColumn]), packet::CellOf(b[descriptionColumn])) < 0;
  });
  return table;
}

packet::Packet BuildWeightPacket(const std::vector<FoodRecord>& foods) {
  packet::Packet table = fooddata::EmptyTablePacket(fooddata::kWeightFields);
  for (const FoodRecord& food : foods) {
    for (const Measure& measure : food.measures) {
      // For an amount of 10 and the name "watermelon balls", this gives "10 watermelon balls".
      const QString description = QString::fromStdString(ShortestDecimal(measure.amount)) + u' ' + measure.name;
      // Cells go in by position, uid then grams then description, matching the static_assert
      // above.
      table.rows.push_back({TableText(food.uid), measure.grams, TableText(description)});
    }
  }
  return table;
}

}  // namespace builddata
