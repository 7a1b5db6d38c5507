/*
 * Times format::FormatNumber under two patterns and format::NumberText, each on one fixed value.
 * DoNotOptimize on the input makes the compiler treat it as possibly changed on every pass, and
 * DoNotOptimize on the result keeps the call from being folded away or hoisted out of the loop.
 */
#include "format/NumberFormat.h"

#include <benchmark/benchmark.h>

namespace {

// A label pass formats about forty values; each should cost well under a
// microsecond.
void BM_FormatNumberTypicalAmount(benchmark::State& state) {
  long double value = 7.79999999999999971L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(format::FormatNumber(format::NumberPattern::UpToTwoDecimals, value));
  }
}
BENCHMARK(BM_FormatNumberTypicalAmount);

void BM_FormatNumberZero(benchmark::State& state) {
  long double value = 0.0L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(format::FormatNumber(format::NumberPattern::UpToOneDecimal, value));
  }
}
BENCHMARK(BM_FormatNumberZero);

void BM_NumberTextWeight(benchmark::State& state) {
  double value = 28.35;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(format::NumberText(value));
  }
}
BENCHMARK(BM_NumberTextWeight);

}  // namespace
