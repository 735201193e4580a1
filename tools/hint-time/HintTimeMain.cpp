// The time to the hint from every shipped level's start, every state along its solution
// and states a few random legal drags away (the hint benchmark's boards, drawn the same
// way), printed as the worst, the median and the boards over the goal. Built for the
// browser too, where it runs under node: the browser build has no benchmark library.
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/solver/HintSearch.h"
#include "levels/LevelAnalysis.h"
#include "platform/core/Log.h"

namespace {

using game::solver::BoardStepper;
using game::solver::HintBoard;
using game::solver::SolverState;

std::vector<HintBoard> TimedBoards(const std::string& root, std::size_t levelLimit) {
  const auto assets = game::levels::LoadLevelAssets(root);
  const std::size_t levels = std::min(levelLimit, assets.levels.levelDesignList.size());
  std::vector<HintBoard> out;
  std::mt19937 random(7);
  for (std::size_t index = 0; index < levels; ++index) {
    const auto analysis = game::levels::AnalyseLevel(assets, index, {});
    if (!analysis.level || !analysis.plain.solved) continue;
    const auto& geometry = *assets.Geometry(assets.levels.levelDesignList[index].seatPanelNumber);
    const auto& level = *analysis.level;
    BoardStepper stepper(level, geometry);
    SolverState state = game::solver::InitialState(level);
    stepper.RunPass(state);
    for (const auto& action : analysis.plain.actions) {
      out.push_back({level, state, geometry});
      BoardStepper::MoveSeat(state, stepper.SeatNumbered(state, action.fromSlot), action.toSlot);
      stepper.RunPass(state);
    }
    // Off the line: three walks of up to three random drags.
    for (int walk = 0; walk < 3; ++walk) {
      SolverState off = game::solver::InitialState(level);
      stepper.RunPass(off);
      for (int step = 0; step < 3; ++step) {
        std::vector<std::pair<int, int>> drags;
        for (int seat = 0; seat < static_cast<int>(level.seats.size()); ++seat)
          for (auto slots = stepper.ReachableSlots(off, seat); slots != 0; slots &= slots - 1)
            drags.emplace_back(seat, std::countr_zero(slots));
        if (drags.empty()) break;
        const auto [seat, slot] = drags[random() % drags.size()];
        BoardStepper::MoveSeat(off, seat, slot);
        stepper.RunPass(off);
      }
      out.push_back({level, off, geometry});
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // seatshuffle-hint-time [ROOT] [--levels N] [--goal SECONDS]
  std::string root = ".";
  std::size_t levelLimit = 1000;
  double goal = 1.0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) {
      levelLimit = static_cast<std::size_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--goal") == 0 && i + 1 < argc) {
      goal = std::strtod(argv[++i], nullptr);
    } else if (argv[i][0] == '-') {
      fmt::print(stderr, "usage: seatshuffle-hint-time [ROOT] [--levels N] [--goal SECONDS]\n");
      return 2;
    } else {
      root = argv[i];
    }
  }
  platform::Log::SetConsoleEnabled(false);
  const std::vector<HintBoard> boards = TimedBoards(root, levelLimit);
  if (boards.empty()) {
    fmt::print(stderr, "seatshuffle-hint-time: no level could be read under '{0}'\n", root);
    return 1;
  }
  std::vector<double> seconds;
  std::size_t gaveUp = 0;
  for (const HintBoard& board : boards) {
    const auto begin = std::chrono::steady_clock::now();
    const auto answer = game::solver::FindHint(board);
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    if (answer.kind == game::solver::HintAnswer::Kind::Unknown) ++gaveUp;
  }
  std::vector<double> sorted = seconds;
  std::sort(sorted.begin(), sorted.end());
  const auto over = static_cast<std::size_t>(
      std::count_if(sorted.begin(), sorted.end(), [goal](double s) { return s > goal; }));
  // One JSON line, for scripts.
  fmt::print(
      "{{\"boards\": {0}, \"worstSeconds\": {1:.3f}, \"medianSeconds\": {2:.4f}, "
      "\"p90Seconds\": {3:.3f}, \"overGoal\": {4}, \"goalSeconds\": {5}, \"gaveUp\": {6}}}\n",
      boards.size(), sorted.back(), sorted[(sorted.size() - 1) / 2],
      sorted[static_cast<std::size_t>(0.9 * static_cast<double>(sorted.size() - 1))], over, goal,
      gaveUp);
  return 0;
}
