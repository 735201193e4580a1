// The level solver on the shipped catalogue. Goal: every level proved in 8 s on two cores
// (BM_ProveTheCatalogue at 2 threads, the work of `seatshuffle-levels --check`), and each
// level's own time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "levels/LevelAnalysis.h"
#include "levels/LevelReport.h"
#include "platform/core/Log.h"

namespace {

using game::levels::LevelAssets;

const LevelAssets& Assets() {
  static const LevelAssets assets = [] {
    platform::Log::SetConsoleEnabled(false);
    return game::levels::LoadLevelAssets(SEATSHUFFLE_ROOT);
  }();
  return assets;
}

// SEATSHUFFLE_BENCH_QUICK (the smoke run under ctest) proves the first levels only.
std::size_t CatalogueSize(const LevelAssets& assets) {
  const std::size_t all = assets.levels.levelDesignList.size();
  return std::getenv("SEATSHUFFLE_BENCH_QUICK") ? std::min<std::size_t>(all, 3) : all;
}

void BM_ProveTheCatalogue(benchmark::State& state) {
  const LevelAssets& assets = Assets();
  const int jobs = static_cast<int>(state.range(0));
  const std::size_t levels = CatalogueSize(assets);
  std::size_t states = 0;
  for (auto _ : state) {
    const auto analyses = game::levels::AnalyseLevels(assets, 0, levels, {}, jobs);
    states = 0;
    for (const auto& analysis : analyses) states += analysis.plain.states;
    benchmark::DoNotOptimize(states);
  }
  state.counters["levels"] = static_cast<double>(levels);
  state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_ProveTheCatalogue)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The solve of one level without boosters; Arg is the level number.
void BM_SolveLevel(benchmark::State& state) {
  const LevelAssets& assets = Assets();
  const auto index = static_cast<std::size_t>(state.range(0) - 1);
  game::levels::AnalysisOptions options;
  options.boosters = false;
  std::size_t states = 0;
  for (auto _ : state) {
    const auto analysis = game::levels::AnalyseLevel(assets, index, options);
    states = analysis.plain.states;
    benchmark::DoNotOptimize(states);
  }
  state.counters["states"] = static_cast<double>(states);
  state.counters["seconds_per_state"] = benchmark::Counter(
      static_cast<double>(states),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SolveLevel)->Arg(1)->Arg(20)->Arg(30)->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
