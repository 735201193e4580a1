/*
 * Collects readable problems about levels, from checks on the stored tables to solving each level.
 * A single level is converted, solved, replayed and then compared with its designed move count and
 * time, and a stage that fails ends the analysis with what was found so far. The catalogue list
 * joins the structure checks, the problems of each level and a comparison of harder levels with
 * the normal ones before them. Analyses are matched to levels by position, so they must be in
 * catalogue order.
 */
#include "levels/LevelAnalysis.h"

#include <fmt/format.h>

#include "game/data/LevelCatalogueValidator.h"
#include "game/progress/Constant.h"

namespace game::levels {
namespace {

// At the Freeze level the countdown should be tight enough that 6 frozen seconds matter:
// the slack a player has at the stated pace is at most twice the freeze.
constexpr double kFreezeSlackLimit = 2.0 * kFreezeSeconds;

std::string Level(int number) { return fmt::format("level {}", number); }

}  // namespace

// Starts from the problems already recorded in the assets and adds to them. No solver runs here,
// so a level that cannot be solved still gets these checks.
std::vector<std::string> StructureProblems(const LevelAssets& assets) {
  std::vector<std::string> problems = assets.problems;
  const LevelData& levels = assets.levels;
  // Gives the validator a null pointer for a row without a layout, so a missing layout is an
  // answer rather than an error.
  const auto lookup = [&](int rowId) -> const DRSeatPanel* {
    const auto it = assets.layouts.find(rowId);
    return it == assets.layouts.end() ? nullptr : &it->second;
  };
  for (std::string& problem : ValidateLevelCatalogue(levels, assets.looks, lookup))
    problems.push_back(std::move(problem));

  const auto count = static_cast<int>(levels.levelDesignList.size());
  if (count < Constant::Game::MaxLevelNum)
    problems.push_back(fmt::format("catalogue: {} levels, but the game plays levels 1 … {}", count,
                                   Constant::Game::MaxLevelNum));

  for (int i = 0; i < count; ++i) {
    const LevelDesign& design = levels.levelDesignList[static_cast<std::size_t>(i)];
    const std::string level = Level(i + 1);
    const auto fits = [&](const std::vector<CustomerF>& queue, const std::optional<int>& slots,
                          int number) {
      // An unknown slot count is reported as a problem of its own, since the queue length cannot
      // be judged against it.
      if (!slots)
        problems.push_back(
            fmt::format("{}: queue {} has {} passengers, but the queue slots are unknown", level,
                        number, queue.size()));
      else if (static_cast<int>(queue.size()) > *slots)
        problems.push_back(fmt::format("{}: queue {} has {} passengers for {} slots", level, number,
                                       queue.size(), *slots));
    };
    fits(design.customerSiralistesi, assets.slots1, 1);
    // Queue 2 is checked only when it has passengers, so a level with one queue raises nothing
    // about unknown second slots.
    if (!design.customerSiralistesi2.empty()) fits(design.customerSiralistesi2, assets.slots2, 2);
    if (design.customerSiralistesi.empty() && design.customerSiralistesi2.empty())
      problems.push_back(fmt::format("{}: nobody waits; the level could never be won", level));

    if (const DRSeatPanel* layout = assets.Layout(design.seatPanelNumber)) {
      const int cols = layout->ColNum();
      for (const SeatConfig& seat : design.seatData) {
        // With 5 columns, seat 14 gives 14 % 5 = 4, the last column. The first two tests keep out
        // a division by zero and negative seat numbers.
        if (cols > 0 && seat.seatNumber >= 0 && seat.seatNumber % cols == cols - 1)
          problems.push_back(fmt::format(
              "{}: seat {} stands in the locked extra column, whose cells become floor when "
              "the Extra booster opens it",
              level, seat.seatNumber));
      }
    }
  }
  return problems;
}

// The index counts from 0, must lie inside the level list, and becomes level number index + 1.
// After an early return the later fields keep their initial values, so check that plain is solved
// and the replay is valid before using the times.
LevelAnalysis AnalyseLevel(const LevelAssets& assets, std::size_t index,
                           const AnalysisOptions& options) {
  LevelAnalysis analysis;
  analysis.levelNumber = static_cast<int>(index) + 1;
  const std::string level = Level(analysis.levelNumber);
  auto& problems = analysis.problems;
  const LevelDesign& design = assets.levels.levelDesignList[index];
  const DRSeatPanel* layout = assets.Layout(design.seatPanelNumber);
  const BusGeometry* geometry = assets.Geometry(design.seatPanelNumber);
  if (!layout || !geometry) {
    problems.push_back(fmt::format("{}: layout {} has no SeatPanel row; it cannot be solved", level,
                                   design.seatPanelNumber));
    return analysis;
  }
  std::string why;
  analysis.level = MakeSolverLevel(design, *layout, why);
  if (!analysis.level) {
    problems.push_back(fmt::format("{}: cannot be solved: {}", level, why));
    return analysis;
  }

  analysis.plain = Solve(*analysis.level, *geometry, options.solve);
  const SolveResult& plain = analysis.plain;
  // Noted without stopping, as the rest of the analysis still applies.
  if (plain.seatedBeforeFirstMove)
    problems.push_back(
        fmt::format("{}: passengers take seats before the first move; whether they do depends on "
                    "how fast the queue loads",
                    level));
  if (!plain.solved) {
    // The order matters: a stated reason comes first, then a search that hit its limits and so
    // proves nothing, and only what remains is reported as unsolvable without boosters.
    if (!plain.unsolvable.empty())
      problems.push_back(fmt::format("{}: cannot be solved: {}", level, plain.unsolvable));
    else if (plain.gaveUp)
      problems.push_back(fmt::format("{}: no solution within {} states or {} actions", level,
                                     plain.states, options.solve.maxActions));
    else
      problems.push_back(fmt::format("{}: cannot be solved without boosters", level));
    return analysis;
  }

  // The time needed is read from the replay, so the comparisons below wait until the actions have
  // been played through successfully.
  analysis.replay = ReplaySolution(*analysis.level, *geometry, plain.actions);
  if (!analysis.replay.valid) {
    problems.push_back(
        fmt::format("{}: the solution does not replay: {}", level, analysis.replay.error));
    return analysis;
  }
  analysis.neededSeconds = analysis.replay.NeededSeconds(options.moveSeconds);
  // A difference in either direction is reported, so a designed count of 9 against 8 fails just as
  // 7 does.
  if (design.moveCount != plain.Moves())
    problems.push_back(fmt::format("{}: moveCount is {}, but the fewest moves are {}", level,
                                   design.moveCount, plain.Moves()));
  if (analysis.Timed() && analysis.neededSeconds > design.totalTime)
    problems.push_back(fmt::format("{}: needs {:.1f} s at {:.0f} s a move, but totalTime is {} s",
                                   level, analysis.neededSeconds, options.moveSeconds,
                                   design.totalTime));

  if (!options.tryBooster.empty()) {
    SolveOptions boosted = options.solve;
    boosted.allowJump = options.tryBooster == "jump";
    boosted.allowExtra = options.tryBooster == "extra";
    // Longer solutions would gain nothing over the plain one, so its action count caps the search.
    // One of equal length can still be found.
    boosted.maxActions = static_cast<int>(plain.actions.size());
    analysis.boosted = Solve(*analysis.level, *geometry, boosted);
    analysis.boosterName = boosted.allowJump ? "Jump" : "Extra";
  }
  if (!options.boosters) return analysis;
  // Taking the 6 frozen seconds named above, the limit is 12: a total of 60 s with 45 s needed
  // leaves 15 and is reported, while 50 s needed leaves 10 and passes.
  if (analysis.levelNumber == kFreezeLevel &&
      design.totalTime - analysis.neededSeconds > kFreezeSlackLimit)
    problems.push_back(fmt::format(
        "{}: Freeze unlocks here, but {:.1f} s of slack leave its {:.0f} s little worth", level,
        design.totalTime - analysis.neededSeconds, kFreezeSeconds));
  if (analysis.levelNumber == kJumpLevel || analysis.levelNumber == kExtraLevel) {
    SolveOptions boosted = options.solve;
    const bool jump = analysis.levelNumber == kJumpLevel;
    boosted.allowJump = jump;
    boosted.allowExtra = !jump;
    boosted.maxActions = static_cast<int>(plain.actions.size());
    // On these two levels this replaces any result stored by the tryBooster search above.
    analysis.boosted = Solve(*analysis.level, *geometry, boosted);
    analysis.boosterName = jump ? "Jump" : "Extra";
    const int with =
        analysis.boosted->solved ? static_cast<int>(analysis.boosted->actions.size()) : -1;
    // Equal counts are reported too: with 8 plain actions, a boosted 8 saves nothing and 7 passes.
    // No solution within the cap gives -1 and is treated the same way.
    if (with < 0 || with >= static_cast<int>(plain.actions.size()))
      problems.push_back(
          fmt::format("{}: {} unlocks here, but using it saves no action ({} without it)", level,
                      jump ? "Jump" : "Extra", plain.actions.size()));
  }
  return analysis;
}

// Entry i of fewestMoves belongs to level i, and a negative entry means no known solution. The
// loop ends with the shorter of the two lists, so a partial analysis is accepted.
std::vector<std::string> CurveProblems(const LevelData& levels,
                                       const std::vector<int>& fewestMoves) {
  std::vector<std::string> problems;
  int lastNormal = -1;  // index of the nearest normal level so far
  for (std::size_t i = 0; i < fewestMoves.size() && i < levels.levelDesignList.size(); ++i) {
    const int difficulty = levels.levelDesignList[i].levelDifficulty;
    if (difficulty == 0) {
      // A normal level becomes the reference even when it has no solution. The harder levels after
      // it are then skipped until the next normal level, rather than measured against an older
      // one.
      lastNormal = static_cast<int>(i);
      continue;
    }
    if (lastNormal < 0) continue;
    const int normal = fewestMoves[static_cast<std::size_t>(lastNormal)];
    if (normal < 0 || fewestMoves[i] < 0) continue;
    // A tie counts as a problem: a hard level needing 6 moves after a normal level needing 6 is
    // reported, one needing 7 is not.
    if (fewestMoves[i] <= normal)
      problems.push_back(fmt::format(
          "level {}: a {} level needs {} moves, no more than normal level {} before it ({})", i + 1,
          difficulty == 1 ? "hard" : "super-hard", fewestMoves[i], lastNormal + 1, normal));
  }
  return problems;
}

std::vector<std::string> CatalogueProblems(const LevelAssets& assets,
                                           const std::vector<LevelAnalysis>& analyses) {
  std::vector<std::string> problems = StructureProblems(assets);
  for (const LevelAnalysis& analysis : analyses)
    problems.insert(problems.end(), analysis.problems.begin(), analysis.problems.end());

  std::vector<int> fewest;
  fewest.reserve(analyses.size());
  // Unsolved levels keep their place as -1, because dropping them would shift each later count
  // onto the wrong level.
  for (const LevelAnalysis& analysis : analyses)
    fewest.push_back(analysis.plain.solved ? analysis.plain.Moves() : -1);
  for (std::string& problem : CurveProblems(assets.levels, fewest))
    problems.push_back(std::move(problem));
  return problems;
}

}  // namespace game::levels
