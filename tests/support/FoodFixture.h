// Packets in the layout of the program's own tables, for tests that need the
// real schema with a handful of made-up foods and measures.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fooddata/FoodSchema.h"
#include "packet/PacketWriter.h"

namespace fixture {

struct FoodRow {
  std::int64_t number;
  std::string description;
  std::map<std::string, double> amounts;  // per 100 g; a nutrient not named is null
};

struct MeasureRow {
  std::string food;
  double grams;
  std::string description;
};

inline packet::PacketField FieldOf(const fooddata::FieldSpec& spec) {
  switch (spec.kind) {
    case data::FieldKind::Integer:
      return {std::string(spec.name),
              packet::kSignedInteger,
              false,
              4,
              static_cast<std::uint16_t>(spec.required ? packet::kRequired : 0),
              {}};
    case data::FieldKind::Float:
      return {std::string(spec.name), packet::kFloat, false, 8, 0, {}};
    case data::FieldKind::String:
      break;
  }
  return {std::string(spec.name),
          packet::kText,
          true,
          1,
          0,
          {packet::WidthProperty(static_cast<std::uint16_t>(spec.width))}};
}

inline std::string FoodPacket(const std::vector<FoodRow>& foods) {
  packet::Packet p;
  for (const auto& spec : fooddata::kFoodFields) p.fields.push_back(FieldOf(spec));
  p.properties = {packet::LcidProperty(fooddata::kTableLocale)};
  for (const FoodRow& food : foods) {
    packet::PacketRow row(p.fields.size());
    row[0] = food.number;
    row[1] = food.description;
    for (std::size_t i = 2; i < p.fields.size(); ++i) {
      if (auto it = food.amounts.find(p.fields[i].name); it != food.amounts.end()) row[i] = it->second;
    }
    p.rows.push_back(std::move(row));
  }
  return packet::EncodePacket(p);
}

// The weight block as the program carries it: a 4-byte length, then the packet.
inline std::string WeightBlock(const std::vector<MeasureRow>& measures) {
  packet::Packet p;
  for (const auto& spec : fooddata::kWeightFields) p.fields.push_back(FieldOf(spec));
  p.properties = {packet::LcidProperty(fooddata::kTableLocale)};
  for (const MeasureRow& m : measures) p.rows.push_back({m.food, m.grams, m.description});
  const std::string bytes = packet::EncodePacket(p);
  std::string block(4, '\0');
  for (int i = 0; i < 4; ++i) block[i] = static_cast<char>((bytes.size() >> (8 * i)) & 0xFF);
  return block + bytes;
}

inline std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace fixture
