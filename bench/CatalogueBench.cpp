// Reading the shipped level catalogue, which the game does before its first frame: in one
// pass straight into the records (what the game does), beside the full reader that builds
// the JSON document first (what it falls back to for a broken file).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/records/LevelDataReader.h"

namespace {

const std::string& ShippedCatalogueText() {
  static const std::string text = [] {
    std::ifstream file(SEATSHUFFLE_ROOT "/Assets/GameMain/Levels/LevelData.json", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }();
  return text;
}

template <auto Read>
void ReadCatalogueBench(benchmark::State& state) {
  const std::string& text = ShippedCatalogueText();
  std::size_t levels = 0;
  for (auto _ : state) {
    const auto result = Read(text);
    if (!result.Ok()) {
      state.SkipWithError("the shipped catalogue did not read");
      return;
    }
    levels = result.value->levelDesignList.size();
    benchmark::DoNotOptimize(levels);
  }
  state.counters["levels"] = static_cast<double>(levels);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReadTheCatalogue(benchmark::State& state) {
  ReadCatalogueBench<&game::ReadLevelData>(state);
}
BENCHMARK(BM_ReadTheCatalogue)->Unit(benchmark::kMillisecond);

void BM_ReadTheCatalogueThroughTheDocument(benchmark::State& state) {
  ReadCatalogueBench<&game::ReadLevelDataFromDocument>(state);
}
BENCHMARK(BM_ReadTheCatalogueThroughTheDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
