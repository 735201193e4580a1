// The time to the hint from every shipped level's start, every state along its solution
// and states a few random legal drags away (the hint benchmark's boards, drawn the same
// way), printed as the worst, the median and the boards over the goal. Built for the
// browser too, where it runs under node: the browser build has no benchmark library.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/solver/HintSearch.h"
#include "levels/HintTimedBoards.h"
#include "platform/core/Log.h"

using game::solver::HintBoard;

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
  const std::vector<HintBoard> boards =
      game::levels::HintTimedBoards(game::levels::LoadLevelAssets(root), levelLimit);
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
