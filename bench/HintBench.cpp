// The time to the hint: the first move of a shortest win (or the no-win answer) from every
// shipped level's start, from every state along its solution, and from states a few random
// legal drags away. Goal: at most 1 s for every such state on the desktop (2 s in the
// browser), reported as the worst and the median; and no slice of the search, as the game
// runs it a frame at a time, longer than a fraction of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/solver/HintSearch.h"
#include "levels/HintTimedBoards.h"
#include "platform/core/Log.h"

namespace {

using game::solver::HintBoard;
using Clock = std::chrono::steady_clock;

/// Every board the hint is timed on.
const std::vector<HintBoard>& Boards() {
  static const std::vector<HintBoard> boards = [] {
    platform::Log::SetConsoleEnabled(false);
    const auto assets = game::levels::LoadLevelAssets(SEATSHUFFLE_ROOT);
    std::size_t levels = assets.levels.levelDesignList.size();
    // SEATSHUFFLE_BENCH_QUICK (the smoke run under ctest): the first levels only.
    if (std::getenv("SEATSHUFFLE_BENCH_QUICK")) levels = std::min<std::size_t>(levels, 2);
    std::vector<HintBoard> out = game::levels::HintTimedBoards(assets, levels);
    // SEATSHUFFLE_BENCH_ONLY=K: board K alone (to study one board).
    if (const char* only = std::getenv("SEATSHUFFLE_BENCH_ONLY")) {
      const std::size_t k = std::strtoul(only, nullptr, 10);
      out = k < out.size() ? std::vector<HintBoard>{out[k]} : std::vector<HintBoard>{};
    }
    return out;
  }();
  return boards;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// The whole answer for each board, one after another: the time a player waits at most.
void BM_TimeToHint(benchmark::State& state) {
  const auto& boards = Boards();
  std::vector<double> seconds;
  std::vector<std::size_t> states;
  std::vector<std::size_t> bytes;
  std::vector<int> moves;  // the answer's fewest moves, 0 for no win, -1 for unknown
  std::size_t unknown = 0;
  for (auto _ : state) {
    seconds.clear();
    states.clear();
    bytes.clear();
    moves.clear();
    unknown = 0;
    for (const HintBoard& board : boards) {
      const auto begin = Clock::now();
      const auto answer = game::solver::FindHint(board);
      seconds.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
      states.push_back(answer.states);
      bytes.push_back(answer.peakBytes);
      moves.push_back(answer.kind == game::solver::HintAnswer::Kind::Move    ? answer.moves
                      : answer.kind == game::solver::HintAnswer::Kind::NoWin ? 0
                                                                             : -1);
      if (answer.kind == game::solver::HintAnswer::Kind::Unknown) ++unknown;
      benchmark::DoNotOptimize(answer.toSlot);
    }
  }
  // SEATSHUFFLE_BENCH_SLOWEST=N: the N slowest boards, with the states their search met.
  if (const char* slowest = std::getenv("SEATSHUFFLE_BENCH_SLOWEST")) {
    std::vector<std::size_t> order(seconds.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return seconds[a] > seconds[b]; });
    order.resize(std::min<std::size_t>(order.size(), std::strtoul(slowest, nullptr, 10)));
    for (const std::size_t k : order)
      std::fprintf(stderr, "board %zu: %.3f s, %zu states, %.1f MB, moves %d\n", k, seconds[k],
                   states[k], static_cast<double>(bytes[k]) / 1e6, moves[k]);
  }
  state.counters["boards"] = static_cast<double>(boards.size());
  state.counters["worst_s"] = Percentile(seconds, 1.0);
  state.counters["median_s"] = Percentile(seconds, 0.5);
  state.counters["p90_s"] = Percentile(seconds, 0.9);
  state.counters["gave_up"] = static_cast<double>(unknown);
  // The memory of the largest search, and what a state costs there.
  const auto peak = std::max_element(bytes.begin(), bytes.end());
  if (peak != bytes.end()) {
    const auto at = static_cast<std::size_t>(peak - bytes.begin());
    state.counters["peak_MB"] = static_cast<double>(*peak) / 1e6;
    state.counters["peak_B_per_state"] =
        static_cast<double>(*peak) / static_cast<double>(std::max<std::size_t>(1, states[at]));
  }
}
BENCHMARK(BM_TimeToHint)->Unit(benchmark::kSecond)->Iterations(1);

// The search as the game runs it: pieces of work between looks at the clock. The longest
// piece is how far a frame's slice can overrun its budget.
void BM_LongestPiece(benchmark::State& state) {
  const auto& boards = Boards();
  std::vector<double> pieces;
  for (auto _ : state) {
    pieces.clear();
    for (const HintBoard& board : boards) {
      game::solver::HintSearch search;
      search.Start(board);
      for (bool done = false; !done;) {
        const auto begin = Clock::now();
        done = search.Step(2048);
        pieces.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
      }
    }
  }
  state.counters["pieces"] = static_cast<double>(pieces.size());
  state.counters["longest_ms"] = Percentile(pieces, 1.0) * 1000.0;
  state.counters["p99_ms"] = Percentile(pieces, 0.99) * 1000.0;
}
BENCHMARK(BM_LongestPiece)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
