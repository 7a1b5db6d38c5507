// The program's two tables as the main window owns them: the food table, the
// weight table linked to it as detail to master, their field objects and data
// sources, and the operations that load them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"

namespace tables {

inline constexpr const char* kFoodFileName = "Quorvel.cds";

class FoodTables {
 public:
  // Creates both tables and opens the weight table from the given block (a
  // 4-byte little-endian length, then the packet); the food table stays closed.
  explicit FoodTables(std::span<const std::uint8_t> weightBlock);
  // The same with the block built into the program.
  FoodTables();

  // Loads "Quorvel.cds" from the working directory into the food table and opens it.
  void LoadFoodData();
  // Records the case-insensitive description index; the open table keeps its order.
  void BuildIndexes();

 private:
  // Both tables with their fields, sources and link, neither of them open.
  struct Unloaded {};
  explicit FoodTables(Unloaded);

  // Typed from the schema; they outlive the tables that read them.
  std::vector<std::unique_ptr<data::Field>> foodFields_;
  std::vector<std::unique_ptr<data::Field>> weightFields_;

 public:
  data::Field& ClientDataSet2ndb_no;
  data::Field& ClientDataSet2gm_wt;
  data::Field& ClientDataSet2msre_desc;

  data::TClientDataSet ClientDataSet1{"ClientDataSet1"};
  data::TClientDataSet ClientDataSet2{"ClientDataSet2"};
  data::TDataSource DataSource1{"DataSource1"};
  data::TDataSource DataSource2{"DataSource2"};
};

}  // namespace tables
