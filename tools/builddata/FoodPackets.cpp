#include "FoodPackets.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "DecimalText.h"
#include "NutrientSources.h"
#include "data/Collation.h"
#include "fooddata/FoodSchema.h"
#include "packet/PacketWriter.h"
#include "text/Windows1252.h"

namespace builddata {
namespace {

// Texts are stored in the tables' code page; a character it lacks stops the build.
std::string TableText(const QString& text) {
  if (std::optional<std::string> bytes = codepage::ToWindows1252(text)) return *std::move(bytes);
  throw std::runtime_error("\"" + text.toStdString() + "\" holds a character that Windows-1252 cannot represent");
}

packet::PacketField PacketFieldOf(const fooddata::FieldSpec& spec) {
  packet::PacketField field;
  field.name = std::string(spec.name);
  field.attributes = spec.required ? packet::kRequired : 0;
  switch (spec.kind) {
    case fooddata::FieldKind::Integer:
      field.type = packet::kSignedInteger;
      field.size = 4;
      break;
    case fooddata::FieldKind::Float:
      field.type = packet::kFloat;
      field.size = 8;
      break;
    case fooddata::FieldKind::String:
      field.type = packet::kText;
      field.varying = true;
      field.size = spec.width <= 0xFF ? 1 : 2;
      field.properties.push_back(packet::WidthProperty(static_cast<std::uint16_t>(spec.width)));
      break;
  }
  return field;
}

packet::Packet EmptyTable(std::span<const fooddata::FieldSpec> schema) {
  packet::Packet table;
  for (const fooddata::FieldSpec& spec : schema) table.fields.push_back(PacketFieldOf(spec));
  table.properties.push_back(packet::LcidProperty(fooddata::kTableLocale));
  return table;
}

constexpr std::size_t FoodColumn(std::string_view field) {
  std::size_t column = 0;
  while (fooddata::kFoodFields[column].name != field) ++column;  // every name asked for is there
  return column;
}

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
  packet::Packet table = EmptyTable(fooddata::kFoodFields);
  constexpr std::size_t numberColumn = FoodColumn("NDB_NO");
  constexpr std::size_t descriptionColumn = FoodColumn("DES_");
  table.rows.reserve(foods.size());
  for (const FoodRecord& food : foods) {
    packet::PacketRow row(fooddata::kFoodFields.size());
    row[numberColumn] = std::int64_t{food.number};
    row[descriptionColumn] = TableText(food.name);
    for (std::size_t i = 0; i < kNutrientSources.size(); ++i) {
      const auto amount = food.nutrients.find(kNutrientSources[i].sourceName);
      if (amount != food.nutrients.end()) row[kNutrientColumns[i]] = amount->second / kNutrientSources[i].divisor;
    }
    table.rows.push_back(std::move(row));
  }
  // Stored in the food list's order, so that loading finds it sorted.
  std::ranges::stable_sort(table.rows, [](const packet::PacketRow& a, const packet::PacketRow& b) {
    return data::CompareValues(packet::CellOf(a[descriptionColumn]), packet::CellOf(b[descriptionColumn])) < 0;
  });
  return table;
}

packet::Packet BuildWeightPacket(const std::vector<FoodRecord>& foods) {
  packet::Packet table = EmptyTable(fooddata::kWeightFields);
  for (const FoodRecord& food : foods) {
    for (const Measure& measure : food.measures) {
      const QString description = QString::fromStdString(ShortestDecimal(measure.amount)) + u' ' + measure.name;
      table.rows.push_back({TableText(food.uid), measure.grams, TableText(description)});
    }
  }
  return table;
}

}  // namespace builddata
