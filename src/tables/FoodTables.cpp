#include "tables/FoodTables.h"

#include "core/Errors.h"
#include "fooddata/FoodSchema.h"
#include "fooddata/WeightBlock.h"

namespace tables {
namespace {

std::string FoodComponentName(std::string_view fieldName) { return "ClientDataSet1" + std::string(fieldName); }

// The packet inside a block that starts with its length.
std::span<const std::uint8_t> PacketOfBlock(std::span<const std::uint8_t> block) {
  if (block.size() < 4) throw core::EDatabaseError("ClientDataSet2: Missing data provider or data packet");
  const std::uint32_t length = block[0] | block[1] << 8 | block[2] << 16 | std::uint32_t{block[3]} << 24;
  if (length > block.size() - 4) throw core::EDatabaseError("ClientDataSet2: Missing data provider or data packet");
  return block.subspan(4, length);
}

}  // namespace

// The block built into the program lasts as long as the program, so its rows are read where they are.
FoodTables::FoodTables() : FoodTables(Unloaded{}) {
  ClientDataSet2.LoadFromBuiltInPacket(PacketOfBlock(fooddata::WeightBlock()));
}

FoodTables::FoodTables(std::span<const std::uint8_t> weightBlock) : FoodTables(Unloaded{}) {
  ClientDataSet2.LoadFromPacket(PacketOfBlock(weightBlock));
}

FoodTables::FoodTables(Unloaded)
    : ClientDataSet2ndb_no("ClientDataSet2ndb_no", "ndb_no", data::FieldKind::String, 5),
      ClientDataSet2gm_wt("ClientDataSet2gm_wt", "gm_wt", data::FieldKind::Float),
      ClientDataSet2msre_desc("ClientDataSet2msre_desc", "msre_desc", data::FieldKind::String, 120) {
  for (const fooddata::FieldSpec& spec : fooddata::kFoodFields) {
    foodFields_.push_back(
        std::make_unique<data::TField>(FoodComponentName(spec.name), std::string(spec.name), spec.kind, spec.width));
    ClientDataSet1.AddField(*foodFields_.back());
  }
  ClientDataSet1.SetIndexFieldNames("DES_");
  DataSource1.SetDataSet(&ClientDataSet1);

  ClientDataSet2.AddField(ClientDataSet2ndb_no);
  ClientDataSet2.AddField(ClientDataSet2gm_wt);
  ClientDataSet2.AddField(ClientDataSet2msre_desc);
  ClientDataSet2.SetIndexFieldNames("ndb_no");
  ClientDataSet2.SetMasterSource(&DataSource1, "NDB_NO");
  DataSource2.SetDataSet(&ClientDataSet2);
}

void FoodTables::LoadFoodData() { ClientDataSet1.LoadFromFile(kFoodFileName); }

void FoodTables::BuildIndexes() { ClientDataSet1.IndexDefs().push_back({"DES_", "DES_", data::ixCaseInsensitive}); }

}  // namespace tables
