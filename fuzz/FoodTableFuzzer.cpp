// The food table loaded from arbitrary bytes, as LoadFoodData loads
// "Quorvel.cds": decoded, bound to its 59 field objects, ordered by description
// and opened, with the weight table linked to it. A load either fails with a
// packet or database error or gives a table that the main window can walk:
// cursor moves that narrow the weight table, every field read as number, text
// and display text, the label's texts, and a search switched on and off.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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
  const data::TField& description = tables.ClientDataSet1.FieldByName("DES_");

  Harness() {
    label.BindDisplayTexts(tables.ClientDataSet1, tables.ClientDataSet2gm_wt);
    tables.ClientDataSet1.OnFilterRecord = [this](data::TClientDataSet&, bool& accept) {
      accept = DescriptionMatchesAll(description.AsStringView(), searchWords);
    };
  }

  void ReadCurrentRow() const {
    for (const data::TField* field : tables.ClientDataSet1.Fields()) {
      field->IsNull();
      field->AsFloat();
      field->AsInteger();
      field->AsString();
      field->DisplayText();
    }
    label.Compute();
    tables.ClientDataSet2gm_wt.DisplayText();
    tables.ClientDataSet2msre_desc.AsString();
  }
};

packet::PacketValue DescriptionAt(const Harness& harness, int viewIndex) {
  const packet::PacketValue* value = harness.tables.ClientDataSet1.ValueAt(viewIndex, harness.description);
  return value != nullptr ? *value : packet::PacketValue{};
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
  const int rows = food.RecordCount();
  for (int i = 1; i < rows; ++i) {
    Require(data::CompareValues(DescriptionAt(harness, i - 1), DescriptionAt(harness, i)) <= 0);
  }
  WalkTheView(harness, food);

  // A search for the first two characters of the first description, then all rows again.
  food.First();
  harness.searchWords = SplitSearchWords(harness.description.AsStringView().substr(0, 2));
  food.SetFiltered(true);
  Require(food.RecordCount() <= rows);
  WalkTheView(harness, food);
  food.SetFiltered(false);
  Require(food.RecordCount() == rows);
  food.Close();
  return 0;
}
