// The food table loaded from arbitrary bytes, as LoadFoodData loads
// "Quorvel.cds": decoded, bound to its field objects, ordered by description
// and opened, with the weight table linked to it. A load either fails with a
// packet or database error or gives a table that the main window can walk:
// cursor moves that narrow the weight table, every field read as number, text
// and display text, the label's texts, and a search switched on and off.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "data/ClientDataSet.h"
#include "data/Collation.h"
#include "label/LabelValues.h"
#include "packet/Packet.h"
#include "search/SearchWords.h"
#include "tables/FoodTables.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The two tables with the label bound to them, made once: the weight table
// opens from the block built into the program.
struct Harness {
  tables::FoodTables tables;
  label::LabelValues label{tables.ClientDataSet1, tables.ClientDataSet2gm_wt};
  std::vector<std::string> searchWords;
  const data::Field& number = tables.ClientDataSet1.FieldByName("NDB_NO");
  const data::Field& description = tables.ClientDataSet1.FieldByName("DES_");
  std::map<std::string, int, std::less<>> measuresOfFood;  // by weight key, from the whole weight table

  Harness() {
    label.BindDisplayTexts(tables.ClientDataSet1, tables.ClientDataSet2gm_wt);
    tables.ClientDataSet1.OnFilterRecord = [this](data::TClientDataSet&, bool& accept) {
      accept = search::DescriptionMatchesAll(description.AsStringView(), searchWords);
    };
    const data::TClientDataSet& weights = tables.ClientDataSet2;  // unlinked while the foods are closed
    for (int i = 0; i < weights.RecordCount(); ++i) {
      ++measuresOfFood[std::string(weights.StringAt(i, tables.ClientDataSet2ndb_no))];
    }
  }

  // The weight table holds exactly the measures of the current food: those
  // whose key is its number with five digits.
  void CheckMeasures() const {
    const data::TClientDataSet& weights = tables.ClientDataSet2;
    if (number.IsNull()) {
      Require(weights.IsEmpty());
      return;
    }
    char key[32];
    std::snprintf(key, sizeof key, "%05lld", static_cast<long long>(number.AsInteger()));
    const auto known = measuresOfFood.find(std::string_view(key));
    Require(weights.RecordCount() == (known == measuresOfFood.end() ? 0 : known->second));
    for (int i = 0; i < weights.RecordCount(); ++i) Require(weights.StringAt(i, tables.ClientDataSet2ndb_no) == key);
  }

  void ReadCurrentRow() const {
    for (const data::Field* field : tables.ClientDataSet1.Fields()) {
      field->IsNull();
      field->AsFloat();
      field->AsInteger();
      field->AsString();
      field->DisplayText();
    }
    CheckMeasures();
    label.Compute();
    tables.ClientDataSet2gm_wt.DisplayText();
    tables.ClientDataSet2msre_desc.AsString();
  }
};

packet::PacketCell DescriptionAt(const Harness& harness, int viewIndex) {
  return harness.tables.ClientDataSet1.ValueAt(viewIndex, harness.description);
}

void WalkTheView(const Harness& harness, data::TClientDataSet& food) {
  food.First();
  for (int step = 0; step < 6 && food.RecNo() < food.RecordCount(); ++step) {
    harness.ReadCurrentRow();
    food.Next();
  }
  harness.ReadCurrentRow();
  food.Last();
  harness.ReadCurrentRow();
  food.MoveBy(-3);
  harness.ReadCurrentRow();
  food.MoveBy(INT_MIN);
  food.MoveBy(INT_MAX);
  Require(food.IsEmpty() ? food.RecNo() == 0 : food.RecNo() == food.RecordCount());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t length) {
  static Harness& harness = *new Harness;  // kept for the whole run, like the main window
  data::TClientDataSet& food = harness.tables.ClientDataSet1;
  try {
    food.LoadFromPacket(std::span<const std::uint8_t>(bytes, length));
  } catch (const packet::EPacketError&) {
    return 0;
  } catch (const core::EDatabaseError&) {
    return 0;
  }
  // Ordered by description; the search words are the first two characters of the first one.
  const int rows = food.RecordCount();
  harness.searchWords = search::SplitSearchWords(food.StringAt(0, harness.description).substr(0, 2));
  int matching = 0;
  for (int i = 0; i < rows; ++i) {
    if (i > 0) Require(data::CompareValues(DescriptionAt(harness, i - 1), DescriptionAt(harness, i)) <= 0);
    if (search::DescriptionMatchesAll(food.StringAt(i, harness.description), harness.searchWords)) ++matching;
  }
  WalkTheView(harness, food);

  // The search keeps exactly the rows that hold the words; then every row is back.
  food.SetFiltered(true);
  Require(food.RecordCount() == matching);
  for (int i = 0; i < food.RecordCount(); ++i) {
    Require(search::DescriptionMatchesAll(food.StringAt(i, harness.description), harness.searchWords));
  }
  WalkTheView(harness, food);
  food.SetFiltered(false);
  Require(food.RecordCount() == rows);
  WalkTheView(harness, food);
  food.Close();
  return 0;
}
