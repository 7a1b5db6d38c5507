#include "search/SearchWords.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// About as many descriptions as the food table holds, of typical length,
// built from food words so that some rows match and many fail late.
std::vector<std::string> Descriptions() {
  static const std::array<const char*, 16> parts = {"Apples", "raw",    "with skin",   "Pineapple", "canned",  "Beef",
                                                    "ground", "cooked", "Cheese",      "cheddar",   "Rawhide", "Grapes",
                                                    "juice",  "frozen", "unsweetened", "boiled"};
  std::mt19937 random(1234);
  std::uniform_int_distribution<std::size_t> pick(0, parts.size() - 1);
  std::vector<std::string> descriptions(8000);
  for (auto& d : descriptions) {
    while (d.size() < 40) {
      if (!d.empty()) d += ", ";
      d += parts[pick(random)];
    }
  }
  return descriptions;
}

// One switch of the filter: every row tested against the words.
void BM_FilterAllRows(benchmark::State& state, std::vector<std::string> words) {
  const auto descriptions = Descriptions();
  for (auto _ : state) {
    int passed = 0;
    for (const auto& d : descriptions) passed += search::DescriptionMatchesAll(d, words);
    benchmark::DoNotOptimize(passed);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(descriptions.size()));
}
BENCHMARK_CAPTURE(BM_FilterAllRows, one_word, std::vector<std::string>{"apple"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterAllRows, three_words, std::vector<std::string>{"apples", "raw", "skin"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
