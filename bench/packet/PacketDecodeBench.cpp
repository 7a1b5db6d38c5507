// Decoding the program's two packets, as start-up does once each: one checking
// pass that keeps where each row starts. A table reads its cells in place.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fooddata/WeightBlock.h"
#include "fooddata/WeightBlockFormat.h"
#include "packet/Packet.h"

namespace {

void DecodeFoodFile(benchmark::State& state) {
  std::ifstream in(QUORVEL_BUILD_DIR "/bin/Quorvel.cds", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (bytes.empty()) {
    state.SkipWithError("cannot read bin/Quorvel.cds");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(packet::ReadPacket(bytes.data(), bytes.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(DecodeFoodFile)->Unit(benchmark::kMillisecond);

void DecodeWeightBlock(benchmark::State& state) {
  const auto block = fooddata::WeightBlock();
  const auto packet = fooddata::PacketOfWeightBlock(block);
  for (auto _ : state) benchmark::DoNotOptimize(packet::ReadPacket(packet.data(), packet.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}
BENCHMARK(DecodeWeightBlock)->Unit(benchmark::kMillisecond);

}  // namespace
