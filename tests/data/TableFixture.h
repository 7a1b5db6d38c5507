// Small master and detail tables built from hand-made packets, with every
// event the tables raise written to one log.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/ClientDataSet.h"
#include "packet/PacketWriter.h"

namespace testing_tables {

// One food row for FoodPacket; an empty number is written as a null NDB_NO.
struct Food {
  std::optional<std::int64_t> number;
  std::string description;
};
// One weight row for WeightPacket; food is the ndb_no key text, of field width 5.
struct Measure {
  std::string food;
  std::optional<double> grams;  // nothing for a null weight
  std::string description;
};

// NDB_NO is written as a signed integer and DES_ as text of width 200, matching the number and
// description fields below. A row value left unset stays default-constructed.
inline std::string FoodPacket(const std::vector<Food>& foods) {
  packet::Packet p;
  p.fields = {{"NDB_NO", packet::kSignedInteger, false, 4, 0, {}},
              {"DES_", packet::kText, true, 1, 0, {packet::WidthProperty(200)}}};
  for (const Food& food : foods) {
    packet::PacketRow row(2);
    if (food.number) row[0] = *food.number;
    row[1] = food.description;
    p.rows.push_back(std::move(row));
  }
  return packet::EncodePacket(p);
}

// The weight packet uses lowercase field names, keeps the key as text of width 5 rather than a
// number, and carries an LCID property.
inline std::string WeightPacket(const std::vector<Measure>& measures) {
  packet::Packet p;
  p.fields = {{"ndb_no", packet::kText, true, 1, 0, {packet::WidthProperty(5)}},
              {"gm_wt", packet::kFloat, false, 8, 0, {}},
              {"msre_desc", packet::kText, true, 1, 0, {packet::WidthProperty(120)}}};
  p.properties = {packet::LcidProperty(1033)};
  for (const Measure& m : measures) {
    packet::PacketRow row(3);
    row[0] = m.food;
    if (m.grams) row[1] = *m.grams;
    row[2] = m.description;
    p.rows.push_back(std::move(row));
  }
  return packet::EncodePacket(p);
}

// The span does not own the string's bytes, so the string must outlive every use of the span;
// callers keep it in a named local until loading returns.
inline std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A food table linked to a weight table, as the main window sets them up.
struct LinkedTables {
  // Members are destroyed in reverse order, so the data source and both tables go before the
  // fields given to them.
  data::TField number{"FoodNDB_NO", "NDB_NO", data::FieldKind::Integer};
  data::TField description{"FoodDES_", "DES_", data::FieldKind::String, 200};
  data::TField key{"Weightndb_no", "ndb_no", data::FieldKind::String, 5};
  data::TField grams{"Weightgm_wt", "gm_wt", data::FieldKind::Float};
  data::TField measure{"Weightmsre_desc", "msre_desc", data::FieldKind::String, 120};
  data::TClientDataSet food{"ClientDataSet1"};
  data::TClientDataSet weight{"ClientDataSet2"};
  data::TDataSource foodSource{"DataSource1"};
  std::vector<std::string> log;

  // The index, master link and event handlers are all set before the weight packet loads. The
  // weight table therefore opens linked to a closed master, and its first scroll is logged.
  explicit LinkedTables(const std::vector<Measure>& measures) {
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
    // Every data event from foodSource is logged as "list told", whatever its kind.
    foodSource.AddListener([this](data::DataEvent) { log.push_back("list told"); });
    const std::string block = WeightPacket(measures);
    weight.LoadFromPacket(Bytes(block));
  }

  void LoadFoods(const std::vector<Food>& foods) {
    const std::string bytes = FoodPacket(foods);
    food.LoadFromPacket(Bytes(bytes));
  }
};

}  // namespace testing_tables
