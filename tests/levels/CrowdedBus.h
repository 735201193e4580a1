#pragma once

#include <random>
#include <vector>

#include "levels/SolverTypes.h"

namespace levels_test {

// A crowded random bus of a shipped size: singles, doubles and static seats of colours
// 0 … 3, now and then in the extra column or on the door, with both queues.
inline game::levels::SolverLevel CrowdedBus(std::mt19937& random) {
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  static constexpr int kSizes[3][2] = {{5, 4}, {6, 5}, {7, 6}};
  const int size = pick(3);
  game::levels::SolverLevel level;
  level.row = kSizes[size][0];
  level.col = kSizes[size][1];
  level.start =
      pick(4) == 0 ? game::GridCell{pick(level.col), pick(level.row)} : game::GridCell{0, 0};
  std::vector<bool> taken(static_cast<std::size_t>(level.Cells()), false);
  const int wanted = level.Cells() / 3 + pick(level.Cells() / 3);
  for (int attempt = 0; attempt < 200 && static_cast<int>(level.seats.size()) < wanted; ++attempt) {
    const int cell = pick(level.Cells());
    const int x = cell % level.col;
    if (taken[static_cast<std::size_t>(cell)]) continue;
    if (x == level.col - 1 && pick(5) != 0) continue;  // the extra column, seldom
    const bool isDouble = x > 0 && !taken[static_cast<std::size_t>(cell - 1)] && pick(3) == 0;
    taken[static_cast<std::size_t>(cell)] = true;
    if (isDouble) taken[static_cast<std::size_t>(cell - 1)] = true;
    level.seats.push_back({cell, pick(5) == 0, isDouble, pick(4)});
  }
  for (int i = 1 + pick(6); i > 0; --i) level.queue1.push_back(pick(4));
  for (int i = pick(4); i > 0; --i) level.queue2.push_back(pick(4));
  return level;
}

}  // namespace levels_test
