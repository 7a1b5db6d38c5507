// One read of the running executable's version, as the splash window and the
// about box each do when they open.
#include <benchmark/benchmark.h>

#include "version/FileVerInfo.h"

static void BM_ReadExeVersion(benchmark::State& state) {
  for (auto _ : state) {
    version::TFileVerInfo info;
    info.ReadExeVersion();
    benchmark::DoNotOptimize(info.PreRelease());
  }
}
BENCHMARK(BM_ReadExeVersion);
