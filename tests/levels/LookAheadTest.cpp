// The hint's search ends a layer early when a state of the next one wins in one action: its
// filters never turn such a win away, it finds as few actions as the full layers do, and
// its byte limit holds, reached as a give-up and never as a wrong answer.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "game/solver/HintSearch.h"
#include "levels/CrowdedBus.h"
#include "levels/LevelAnalysis.h"
#include "levels/LevelFixtures.h"
#include "levels/LevelReplay.h"

namespace levels_test {
namespace {

using game::levels::BoardStepper;
using game::levels::CellMask;
using game::levels::SolveOptions;
using game::levels::SolverLevel;
using game::levels::SolverState;

// A state of a crowded bus a few random drags in, with some cells claimed and some
// passengers boarded: the passes' fronts land on every kind of seat.
SolverState ShuffledStateForLookAhead(const SolverLevel& level, BoardStepper& stepper,
                                      std::mt19937& random) {
  SolverState state = game::levels::InitialState(level);
  for (int step = 0; step < 6; ++step) {
    const int seat = static_cast<int>(random() % level.seats.size());
    const CellMask slots = stepper.ReachableSlots(state, seat);
    if (slots == 0) continue;
    BoardStepper::MoveSeat(state, seat, std::countr_zero(slots));
  }
  for (std::size_t s = 0; s < level.seats.size(); ++s)
    state.claims[s] = static_cast<std::uint8_t>(random() % 6 == 0 ? 1 : 0);
  state.boarded1 = static_cast<std::uint8_t>(random() % level.queue1.size());
  state.extraOpen = random() % 4 == 0;
  return state;
}

TEST(SeatCount, NeverTurnsAwayADragAfterWhichThePassSeatsEveryone) {
  std::mt19937 random(9090);
  int wins = 0;
  int turnedAway = 0;
  for (int i = 0; i < 1500; ++i) {
    const SolverLevel level = CrowdedBus(random);
    const auto geometry = game::levels::SpacingGeometry(level.row, level.col);
    BoardStepper stepper(level, geometry);
    const SolverState state = ShuffledStateForLookAhead(level, stepper, random);
    const CellMask occupied = stepper.Occupied(state);
    for (int seat = 0; seat < static_cast<int>(level.seats.size()); ++seat) {
      const bool seatMay = stepper.MaySeatAllMoving(state, occupied, seat);
      for (CellMask slots = stepper.ReachableSlots(state, seat); slots != 0; slots &= slots - 1) {
        SolverState moved = state;
        BoardStepper::MoveSeat(moved, seat, std::countr_zero(slots));
        const bool may = stepper.MaySeatAll(moved, stepper.Occupied(moved));
        turnedAway += may ? 0 : 1;
        stepper.RunPass(moved);  // the game's own pass
        if (!moved.Done(level)) continue;
        ++wins;
        ASSERT_TRUE(may) << "board " << i << ", seat " << seat;
        ASSERT_TRUE(seatMay) << "board " << i << ", seat " << seat;
      }
    }
  }
  EXPECT_GT(wins, 100);
  EXPECT_GT(turnedAway, 10000) << "the count does turn most drags away";
}

// The look-ahead against the full layers, with and without boosters: as few actions, and
// its solution wins when played on the game's board code.
TEST(LookAhead, FindsAsFewActionsAsTheFullLayersAndItsSolutionWins) {
  std::mt19937 random(5151);
  int solved = 0;
  int longer = 0;  // solutions of three actions or more: the look-ahead had layers to cut
  for (int i = 0; i < 300; ++i) {
    const SolverLevel level = CrowdedBus(random);
    const auto geometry = game::levels::SpacingGeometry(level.row, level.col);
    SolveOptions full;
    full.maxStates = 20'000;
    full.allowJump = i % 3 == 1;
    full.allowExtra = i % 3 == 2;
    SolveOptions ahead = full;
    ahead.lookAhead = true;
    const auto expected = game::levels::Solve(level, geometry, full);
    const auto found = game::levels::Solve(level, geometry, ahead);
    if (expected.gaveUp) continue;
    ASSERT_EQ(found.solved, expected.solved) << "board " << i;
    EXPECT_FALSE(found.gaveUp) << "board " << i;
    if (!expected.solved) continue;
    ASSERT_EQ(found.actions.size(), expected.actions.size()) << "board " << i;
    EXPECT_LE(found.states, expected.states) << "board " << i;
    const auto replay = game::levels::ReplaySolution(level, geometry, found.actions);
    EXPECT_TRUE(replay.valid) << "board " << i << ": " << replay.error;
    ++solved;
    longer += found.actions.size() >= 3 ? 1 : 0;
  }
  EXPECT_GT(solved, 100);
  EXPECT_GT(longer, 20);
}

TEST(LookAhead, GivesUpWithinItsByteLimitAndNeverAnswersWrong) {
  // Level 1 of the first catalogue: both red seats walled in behind a row of blue ones,
  // searched with a limit below what its table starts with, and with room to spare.
  const SolverLevel level = Board(
      0, "1 1", "  ## .. .. ..\n  ## s2 s2 s2\n  ## s1 s1 ..\n  ## .. .. ..\n  ## .. .. ..\n");
  const auto geometry = Geometry(level);
  SolveOptions options;
  options.lookAhead = true;
  const auto roomy = game::levels::Solve(level, geometry, options);
  ASSERT_TRUE(roomy.solved);
  EXPECT_EQ(roomy.Moves(), 2);
  EXPECT_GT(roomy.peakBytes, 0u);

  options.maxBytes = roomy.peakBytes - 1;
  const auto capped = game::levels::Solve(level, geometry, options);
  EXPECT_FALSE(capped.solved);
  EXPECT_TRUE(capped.gaveUp);
  EXPECT_TRUE(capped.actions.empty());

  // A shipped level's hint stays within the hint's limit, solved or not.
  const auto& assets = Shipped();
  const std::size_t index = 49;  // the last level, the largest search of the catalogue
  const auto analysis = game::levels::AnalyseLevel(assets, index, {});
  ASSERT_TRUE(analysis.level);
  const auto& shippedGeometry =
      *assets.Geometry(assets.levels.levelDesignList[index].seatPanelNumber);
  SolverState start = game::levels::InitialState(*analysis.level);
  BoardStepper(*analysis.level, shippedGeometry).RunPass(start);
  const auto hint = game::solver::FindHint({*analysis.level, start, shippedGeometry});
  EXPECT_LE(hint.peakBytes, game::solver::HintSearch::kMaxBytes);
  if (hint.kind == game::solver::HintAnswer::Kind::Move) {
    EXPECT_EQ(hint.moves, analysis.plain.Moves());
  }
}

}  // namespace
}  // namespace levels_test
