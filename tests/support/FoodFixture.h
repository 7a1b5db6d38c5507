// Tables in the layout of the program's own: packets of the real schema with a
// handful of made-up foods and measures, and a food table linked to a weight
// table as the main window sets them up, with every event they raise logged.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "fooddata/FoodSchema.h"
#include "fooddata/TablePacket.h"
#include "fooddata/WeightBlockFormat.h"
#include "packet/PacketWriter.h"

namespace fixture {

struct FoodRow {
  std::int64_t number;
  std::string description;
  std::map<std::string, double> amounts = {};  // per 100 g; a nutrient not named is null
};

struct MeasureRow {
  std::string food;
  std::optional<double> grams;  // nothing for a null weight
  std::string description;
};

inline std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline std::string FoodPacket(const std::vector<FoodRow>& foods) {
  packet::Packet p = fooddata::EmptyTablePacket(fooddata::kFoodFields);
  constexpr std::size_t number = fooddata::ColumnOf(fooddata::kFoodFields, "NDB_NO");
  constexpr std::size_t description = fooddata::ColumnOf(fooddata::kFoodFields, "DES_");
  for (const FoodRow& food : foods) {
    packet::PacketRow row(p.fields.size());
    row[number] = food.number;
    row[description] = food.description;
    for (std::size_t i = 0; i < p.fields.size(); ++i) {
      if (auto it = food.amounts.find(p.fields[i].name); it != food.amounts.end()) row[i] = it->second;
    }
    p.rows.push_back(std::move(row));
  }
  return packet::EncodePacket(p);
}

inline std::string WeightPacket(const std::vector<MeasureRow>& measures) {
  packet::Packet p = fooddata::EmptyTablePacket(fooddata::kWeightFields);
  for (const MeasureRow& m : measures) {
    packet::PacketRow row(p.fields.size());
    row[fooddata::ColumnOf(fooddata::kWeightFields, "ndb_no")] = m.food;
    if (m.grams) row[fooddata::ColumnOf(fooddata::kWeightFields, "gm_wt")] = *m.grams;
    row[fooddata::ColumnOf(fooddata::kWeightFields, "msre_desc")] = m.description;
    p.rows.push_back(std::move(row));
  }
  return packet::EncodePacket(p);
}

inline std::string WeightBlock(const std::vector<MeasureRow>& measures) {
  return fooddata::FrameWeightBlock(WeightPacket(measures));
}

// A food table linked to a weight table, bound to the fields the data layer needs.
struct LinkedTables {
  data::Field number{"FoodNDB_NO", "NDB_NO", data::FieldKind::Integer};
  data::Field description{"FoodDES_", "DES_", data::FieldKind::String, 200};
  data::Field key{"Weightndb_no", "ndb_no", data::FieldKind::String, 5};
  data::Field grams{"Weightgm_wt", "gm_wt", data::FieldKind::Float};
  data::Field measure{"Weightmsre_desc", "msre_desc", data::FieldKind::String, 120};
  data::TClientDataSet food{"ClientDataSet1"};
  data::TClientDataSet weight{"ClientDataSet2"};
  data::TDataSource foodSource{"DataSource1"};
  std::vector<std::string> log;

  explicit LinkedTables(const std::vector<MeasureRow>& measures) {
    food.AddField(number);
    food.AddField(description);
    food.SetIndexFieldNames("DES_");
    foodSource.SetDataSet(&food);
    weight.AddField(key);
    weight.AddField(grams);
    weight.AddField(measure);
    weight.SetIndexFieldNames("ndb_no");
    weight.SetMasterSource(&foodSource, "NDB_NO");
    food.AfterOpen = [this](data::TClientDataSet&) { log.push_back("food open"); };
    food.AfterScroll = [this](data::TClientDataSet&) { log.push_back("food scroll " + description.AsString()); };
    weight.AfterScroll = [this](data::TClientDataSet&) {
      log.push_back("weight scroll " + (weight.IsEmpty() ? std::string("(none)") : measure.AsString()));
    };
    foodSource.AddListener([this](data::DataEvent) { log.push_back("list told"); });
    const std::string bytes = WeightPacket(measures);
    weight.LoadFromPacket(Bytes(bytes));
  }

  void LoadFoods(const std::vector<FoodRow>& foods) {
    const std::string bytes = FoodPacket(foods);
    food.LoadFromPacket(Bytes(bytes));
  }
};

}  // namespace fixture
