/*
 * Builds the food and weight tables from the schemas in fooddata. The private Unloaded constructor
 * makes the field objects, attaches them, sets each table's index field and links the weight table
 * to the food table as its detail on NDB_NO. Both public constructors delegate to it and then load
 * only the weight packet. LoadFoodData later opens the food table from its file, and BuildIndexes
 * then records the food table's description index.
 */
#include "tables/FoodTables.h"

#include "fooddata/FoodSchema.h"
#include "fooddata/TablePacket.h"
#include "fooddata/WeightBlock.h"
#include "fooddata/WeightBlockFormat.h"

namespace tables {
namespace {

// The field objects of a table's schema, each named by the table's name and the field's.
std::vector<std::unique_ptr<data::Field>> FieldObjects(std::string_view tableName,
                                                       std::span<const fooddata::FieldSpec> schema) {
  std::vector<std::unique_ptr<data::Field>> fields;
  for (const fooddata::FieldSpec& spec : schema) {
    // Each object's name joins table and field, so the weight field "ndb_no" is named
    // "ClientDataSet2ndb_no".
    fields.push_back(std::make_unique<data::Field>(std::string(tableName) + std::string(spec.name),
                                                   std::string(spec.name), spec.kind, spec.width));
  }
  return fields;
}

data::Field& WeightField(const std::vector<std::unique_ptr<data::Field>>& fields, std::string_view name) {
  // The position ColumnOf finds in kWeightFields indexes weightFields_ directly, because
  // FieldObjects keeps the schema's order.
  return *fields[fooddata::ColumnOf(fooddata::kWeightFields, name)];
}

}  // namespace

// The block built into the program lasts as long as the program, so its rows are read where they are.
FoodTables::FoodTables() : FoodTables(Unloaded{}) {
  ClientDataSet2.LoadFromBuiltInPacket(fooddata::PacketOfWeightBlock(fooddata::WeightBlock()));
}

FoodTables::FoodTables(std::span<const std::uint8_t> weightBlock) : FoodTables(Unloaded{}) {
  ClientDataSet2.LoadFromPacket(fooddata::PacketOfWeightBlock(weightBlock));
}

// The references bind into weightFields_, which is declared before them and so is already built
// when they are initialised.
FoodTables::FoodTables(Unloaded)
    : foodFields_(FieldObjects("ClientDataSet1", fooddata::kFoodFields)),
      weightFields_(FieldObjects("ClientDataSet2", fooddata::kWeightFields)),
      ClientDataSet2ndb_no(WeightField(weightFields_, "ndb_no")),
      ClientDataSet2gm_wt(WeightField(weightFields_, "gm_wt")),
      ClientDataSet2msre_desc(WeightField(weightFields_, "msre_desc")) {
  for (const auto& field : foodFields_) ClientDataSet1.AddField(*field);
  ClientDataSet1.SetIndexFieldNames("DES_");
  DataSource1.SetDataSet(&ClientDataSet1);

  for (const auto& field : weightFields_) ClientDataSet2.AddField(*field);
  ClientDataSet2.SetIndexFieldNames("ndb_no");
  ClientDataSet2.SetMasterSource(&DataSource1, "NDB_NO");
  DataSource2.SetDataSet(&ClientDataSet2);
}

void FoodTables::LoadFoodData() { ClientDataSet1.LoadFromFile(kFoodFileName); }

void FoodTables::BuildIndexes() { ClientDataSet1.IndexDefs().push_back({"DES_", "DES_", data::ixCaseInsensitive}); }

}  // namespace tables
