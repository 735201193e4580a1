/*
 * Builds boards by replaying solved levels and by wandering off their starts at random. Each
 * level's analysis supplies the solver level and the action list, and a stepper then alternates
 * seat moves with passes. The boards receive states taken after a pass, so passengers are never
 * left half processed.
 */
#include "levels/HintTimedBoards.h"

#include <algorithm>
#include <bit>
#include <random>
#include <utility>

#include "levels/LevelAnalysis.h"

namespace game::levels {

std::vector<solver::HintBoard> HintTimedBoards(const LevelAssets& assets, std::size_t levelLimit) {
  using solver::BoardStepper;
  using solver::SolverState;
  const std::size_t levels = std::min(levelLimit, assets.levels.levelDesignList.size());
  std::vector<solver::HintBoard> out;
  // One generator serves all levels, so the drags drawn for a level depend on how many draws came
  // before it.
  std::mt19937 random(7);
  for (std::size_t index = 0; index < levels; ++index) {
    const auto analysis = AnalyseLevel(assets, index, {});
    if (!analysis.level || !analysis.plain.solved) continue;
    const auto& geometry = *assets.Geometry(assets.levels.levelDesignList[index].seatPanelNumber);
    const auto& level = *analysis.level;
    BoardStepper stepper(level, geometry);
    SolverState state = solver::InitialState(level);
    stepper.RunPass(state);
    for (const auto& action : analysis.plain.actions) {
      // The state goes in before its action is played: five actions give five boards, and the
      // finished state is left out.
      out.push_back({level, state, geometry});
      BoardStepper::MoveSeat(state, stepper.SeatNumbered(state, action.fromSlot), action.toSlot);
      stepper.RunPass(state);
    }
    // Off the line: three walks of up to three random drags.
    for (int walk = 0; walk < 3; ++walk) {
      SolverState off = solver::InitialState(level);
      stepper.RunPass(off);
      for (int step = 0; step < 3; ++step) {
        std::vector<std::pair<int, int>> drags;
        // Clearing the lowest set bit visits each reachable slot once: 0b10100 yields slot 2, then
        // 4.
        for (int seat = 0; seat < static_cast<int>(level.seats.size()); ++seat)
          for (auto slots = stepper.ReachableSlots(off, seat); slots != 0; slots &= slots - 1)
            drags.emplace_back(seat, std::countr_zero(slots));
        if (drags.empty()) break;
        const auto [seat, slot] = drags[random() % drags.size()];
        BoardStepper::MoveSeat(off, seat, slot);
        stepper.RunPass(off);
      }
      // A walk cut short for want of drags still adds the state it reached.
      out.push_back({level, off, geometry});
    }
  }
  return out;
}

}  // namespace game::levels
