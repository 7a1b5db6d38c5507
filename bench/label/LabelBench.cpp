// Computing the texts of the label and vitamins pages for one food and serving.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "label/LabelValues.h"
#include "tables/FoodTables.h"

namespace {

void BM_ComputeLabelTexts(benchmark::State& state) {
  std::filesystem::current_path(QUORVEL_BUILD_DIR "/bin");
  tables::FoodTables tables;
  tables.LoadFoodData();
  const label::LabelValues values(tables.ClientDataSet1, tables.ClientDataSet2gm_wt);
  tables.ClientDataSet1.SetRecNo(tables.ClientDataSet1.RecordCount() / 2);
  for (auto _ : state) benchmark::DoNotOptimize(values.Compute());
}
BENCHMARK(BM_ComputeLabelTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
