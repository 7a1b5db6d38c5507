// How the food table's costs grow with the number of foods: food files of 1, 10
// and 50 times the real foods (the real rows again, with distinct numbers,
// descriptions and amounts, stored in the list's order as the builder stores
// them), each opened, searched and stepped through. Peak memory is measured in
// a fresh process per size, which only opens the file, searches and moves.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Collation.h"
#include "fooddata/FoodSchema.h"
#include "fooddata/TablePacket.h"
#include "packet/PacketWriter.h"
#include "search/SearchWords.h"
#include "tables/FoodTables.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--open-search-move";

// The real food file, `times` times over.
std::string ScaledFoodFile(int times) {
  std::ifstream in(QUORVEL_BUILD_DIR "/bin/Quorvel.cds", std::ios::binary);
  const std::string real{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  packet::Packet table = packet::DecodePacket(real.data(), real.size());
  // The built file's fields are the schema's, in its order.
  constexpr std::size_t number = fooddata::ColumnOf(fooddata::kFoodFields, "NDB_NO");
  constexpr std::size_t description = fooddata::ColumnOf(fooddata::kFoodFields, "DES_");
  constexpr auto width = static_cast<std::size_t>(fooddata::kFoodFields[description].width);
  const std::vector<packet::PacketRow> realRows = std::move(table.rows);
  table.rows.clear();
  table.rows.reserve(realRows.size() * static_cast<std::size_t>(times));
  for (int copy = 0; copy < times; ++copy) {
    for (packet::PacketRow row : realRows) {
      if (copy > 0) {
        const std::string suffix = ", copy " + std::to_string(copy);
        auto& text = std::get<std::string>(row[description]);
        text = text.substr(0, width - suffix.size()) + suffix;
        row[number] = std::get<std::int64_t>(row[number]) + copy * 100000;
        for (packet::PacketValue& cell : row) {
          if (auto* amount = std::get_if<double>(&cell)) *amount *= 1 + copy / 1024.0;
        }
      }
      table.rows.push_back(std::move(row));
    }
  }
  std::ranges::stable_sort(table.rows, [description](const packet::PacketRow& a, const packet::PacketRow& b) {
    return data::CompareValues(packet::CellOf(a[description]), packet::CellOf(b[description])) < 0;
  });
  return packet::EncodePacket(table);
}

// The folder holding the food file of that size, made once per run.
const fs::path& FolderOf(int times) {
  static std::map<int, fs::path> folders;
  static const fs::path root = [] {
    char pattern[] = "/tmp/quorvel-scale-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    std::atexit([] { fs::remove_all(root); });
    return fs::path(pattern);
  }();
  auto [folder, made] = folders.try_emplace(times, root / std::to_string(times));
  if (made) {
    fs::create_directories(folder->second);
    std::ofstream(folder->second / tables::kFoodFileName, std::ios::binary) << ScaledFoodFile(times);
  }
  return folder->second;
}

// The program's search: every word somewhere in the description.
void Search(tables::FoodTables& tables, std::vector<std::string> words) {
  data::TClientDataSet& food = tables.ClientDataSet1;
  const data::Field& description = food.FieldByName("DES_");
  food.OnFilterRecord = [&description, words = std::move(words)](data::TClientDataSet&, bool& accept) {
    accept = search::DescriptionMatchesAll(description.AsStringView(), words);
  };
  food.SetFiltered(false);
  food.SetFiltered(true);
}

void BM_ScaleOpen(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  fs::current_path(FolderOf(times));
  for (auto _ : state) {
    tables::FoodTables tables;
    tables.LoadFoodData();
    benchmark::DoNotOptimize(tables.ClientDataSet1.RecordCount());
  }
  state.counters["foods"] = 7907.0 * times;
  state.counters["per_food"] =
      benchmark::Counter(7907.0 * times, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Long enough for several runs at every size: a single run of the largest file
// would mostly measure the first reading of 160 MB.
BENCHMARK(BM_ScaleOpen)->Arg(1)->Arg(10)->Arg(50)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_ScaleSearch(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  fs::current_path(FolderOf(times));
  tables::FoodTables tables;
  tables.LoadFoodData();
  for (auto _ : state) {
    Search(tables, {"apple"});
    benchmark::DoNotOptimize(tables.ClientDataSet1.RecordCount());
  }
  state.counters["foods"] = 7907.0 * times;
  state.counters["per_food"] =
      benchmark::Counter(7907.0 * times, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScaleSearch)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// One step in the food list: the weight table narrowed to the new food by binary search.
void BM_ScaleFoodMove(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  fs::current_path(FolderOf(times));
  tables::FoodTables tables;
  tables.LoadFoodData();
  data::TClientDataSet& food = tables.ClientDataSet1;
  for (auto _ : state) {
    if (food.RecNo() == food.RecordCount()) food.First();
    food.Next();
    benchmark::DoNotOptimize(tables.ClientDataSet2.RecordCount());
  }
  state.counters["foods"] = 7907.0 * times;
}
BENCHMARK(BM_ScaleFoodMove)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// Peak memory of a fresh process that opens the file, searches and moves.
void BM_ScalePeakMemory(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  const std::string folder = FolderOf(times).string();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  long peakKib = 0;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* const argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kChildFlag),
                          const_cast<char*>(folder.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ) != 0) throw std::runtime_error("no spawn");
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buffer[64] = {};
    const ssize_t length = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (length <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the child failed");
    peakKib = std::atol(buffer);
  }
  state.counters["foods"] = 7907.0 * times;
  state.counters["peak_MB"] = static_cast<double>(peakKib) / 1024.0;
}
BENCHMARK(BM_ScalePeakMemory)->Arg(1)->Arg(10)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

// The child of BM_ScalePeakMemory: prints its peak resident size in KiB. Read
// from VmHWM rather than getrusage, whose maximum survives exec and so would
// report the parent's, which holds every scaled file it made.
int OpenSearchMove(const char* folder) {
  fs::current_path(folder);
  tables::FoodTables tables;
  tables.LoadFoodData();
  Search(tables, {"apple"});
  tables.ClientDataSet1.Next();
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) {
      std::printf("%ld\n", std::atol(line.c_str() + 6));
      return 0;
    }
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == kChildFlag) return OpenSearchMove(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
