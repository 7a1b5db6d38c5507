// Opening the program's two tables, and the work of one move in the food list.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tables/FoodTables.h"

namespace {

void ChangeToDataFolder() { std::filesystem::current_path(QUORVEL_BUILD_DIR "/bin"); }

// Both tables: the weight table from the built-in block, the food table from
// "Quorvel.cds" (read, decode, bind, order, open).
void BM_OpenBothTables(benchmark::State& state) {
  ChangeToDataFolder();
  for (auto _ : state) {
    tables::FoodTables tables;
    tables.LoadFoodData();
    benchmark::DoNotOptimize(tables.ClientDataSet1.RecordCount());
  }
}
BENCHMARK(BM_OpenBothTables)->Unit(benchmark::kMillisecond);

void BM_OpenWeightTable(benchmark::State& state) {
  for (auto _ : state) {
    tables::FoodTables tables;
    benchmark::DoNotOptimize(tables.ClientDataSet2.RecordCount());
  }
}
BENCHMARK(BM_OpenWeightTable)->Unit(benchmark::kMillisecond);

// One step in the food list is BM_ScaleFoodMove/1 of scale_bench.

}  // namespace
