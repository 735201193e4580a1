// The fewest-moves search and the hint on any level source (the level tool's hand-edited
// form) over the shipped bus layouts: each design that reads and fits the solver is
// searched with a small state limit, a solution found is played through, and the hint is
// asked from the level's start. The debug build runs the solver without sanitizers for
// speed; this harness is where they watch it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/solver/BoardStepper.h"
#include "game/solver/HintSearch.h"
#include "game/solver/LevelSolver.h"
#include "levels/LevelAssets.h"
#include "levels/LevelReplay.h"
#include "levels/LevelSource.h"
#include "levels/SolverLevelFromDesign.h"
#include "support/FuzzSupport.h"

namespace {

// Small enough that every input stays well inside the fuzzer's time limit.
constexpr std::size_t kSolverFuzzMaxStates = 20'000;
constexpr std::size_t kSolverFuzzMaxDesigns = 2;

const game::levels::LevelAssets& SolverFuzzBusAssets() {
  static const game::levels::LevelAssets assets = [] {
    game::levels::LevelAssets loaded = game::levels::LoadBusAssets(fuzz::SourceRoot());
    if (!loaded.problems.empty()) {
      std::fprintf(stderr, "level_solver: the shipped bus assets: %s\n",
                   loaded.problems.front().c_str());
      std::abort();
    }
    return loaded;
  }();
  return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  const game::levels::LevelAssets& assets = SolverFuzzBusAssets();
  const game::levels::LevelSource source =
      game::levels::ReadLevelSource(fuzz::AsText(data, size), assets.layouts, "fuzz");
  if (!source.Ok()) return 0;
  std::size_t searched = 0;
  for (const game::LevelDesign& design : source.designs) {
    if (searched == kSolverFuzzMaxDesigns) break;
    const game::DRSeatPanel* layout = assets.Layout(design.seatPanelNumber);
    const game::solver::BusGeometry* geometry = assets.Geometry(design.seatPanelNumber);
    if (!layout || !geometry) continue;
    std::string why;
    const auto level = game::levels::MakeSolverLevel(design, *layout, why);
    if (!level) continue;
    ++searched;
    game::solver::SolveOptions options;
    options.maxStates = kSolverFuzzMaxStates;
    const game::solver::SolveResult result = game::solver::Solve(*level, *geometry, options);
    // Only a win found inside the limit bounds the hint's own search to as many states.
    if (!result.solved) continue;
    (void)game::levels::ReplaySolution(*level, *geometry, result.actions);
    game::solver::SolverState start = game::solver::InitialState(*level);
    game::solver::BoardStepper(*level, *geometry).RunPass(start);
    (void)game::solver::FindHint(game::solver::HintBoard{*level, start, *geometry});
  }
  return 0;
}
