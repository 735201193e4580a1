// The hint: the first move of a shortest win from the board as it stands, on every shipped
// level from its start, along its solution and off it; and the answer when no win is left.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <optional>
#include <random>

#include "game/progress/Constant.h"
#include "game/solver/HintSearch.h"
#include "levels/LevelAnalysis.h"
#include "levels/LevelAssets.h"
#include "levels/LevelFixtures.h"
#include "support/RepoPaths.h"

namespace levels_test {
namespace {

using game::solver::BoardStepper;
using game::solver::HintAnswer;
using game::solver::HintBoard;
using game::solver::HintBooster;
using game::solver::SolverLevel;
using game::solver::SolverState;

/// The fewest seat moves to a win from the state, -1 when there is none, -2 when the
/// search gave up (with the hint's own limit).
int FewestMoves(const SolverLevel& level, const game::solver::BusGeometry& geometry,
                const SolverState& state) {
  game::solver::SolveOptions options;
  options.maxStates = game::solver::HintSearch::kMaxStates;
  game::solver::SolveSearch search(level, geometry, options, state);
  search.Step(std::numeric_limits<std::size_t>::max() / 4);
  if (search.Result().gaveUp) return -2;
  return search.Result().solved ? search.Result().Moves() : -1;
}

/// The hint's board as the game builds it: from the grid the state stands for, the seats
/// where they are and the passengers still waiting.
HintBoard LiveBoard(const SolverLevel& level, const game::solver::BusGeometry& geometry,
                    const SolverState& state) {
  BoardStepper stepper(level, geometry);
  std::vector<game::BoardSeat> seats = level.seats;
  for (std::size_t i = 0; i < seats.size(); ++i) seats[i].seatNumber = state.slot[i];
  const std::vector<int> waiting1(level.queue1.begin() + state.boarded1, level.queue1.end());
  const std::vector<int> waiting2(level.queue2.begin() + state.boarded2, level.queue2.end());
  const auto board = game::solver::MakeHintBoard(stepper.LoadGrid(state), seats, waiting1, waiting2,
                                                 geometry.areas, state.extraOpen, state.jumpUsed);
  EXPECT_TRUE(board.has_value());
  return board ? *board : HintBoard{level, state, geometry};
}

/// The same board state, field by field.
bool SameSolverState(const SolverState& a, const SolverState& b) {
  return a.slot == b.slot && a.claims == b.claims && a.boarded1 == b.boarded1 &&
         a.boarded2 == b.boarded2 && a.extraOpen == b.extraOpen && a.jumpUsed == b.jumpUsed;
}

/// What a caller already knows of a state on a shortest line: the fewest moves from it and
/// the state the line goes on to, which is one move nearer a win.
struct KnownLine {
  int fewest = 0;
  const SolverState* next = nullptr;
};

/// Checks the hinted move's drag, applies it as the game would (the drop, then the
/// board-change pass) and returns the state after it.
SolverState ExpectAReachableDrag(const SolverLevel& level,
                                 const game::solver::BusGeometry& geometry,
                                 const SolverState& state, const HintAnswer& hint) {
  BoardStepper stepper(level, geometry);
  SolverState after = state;
  EXPECT_GE(hint.seatIndex, 0);
  if (hint.seatIndex < 0) return after;
  EXPECT_EQ(state.slot[static_cast<std::size_t>(hint.seatIndex)], hint.fromSlot);
  EXPECT_NE(stepper.ReachableSlots(state, hint.seatIndex) & game::solver::CellBit(hint.toSlot), 0u)
      << "the hinted slot can be reached by dragging";
  EXPECT_GE(hint.dragPath.size(), 2u);
  if (hint.dragPath.size() >= 2) {
    EXPECT_EQ(hint.dragPath.front(), hint.fromSlot);
    EXPECT_EQ(hint.dragPath.back(), hint.toSlot);
  }
  BoardStepper::MoveSeat(after, hint.seatIndex, hint.toSlot);
  stepper.RunPass(after);
  return after;
}

/// Checks the hint against the full layers' fewest moves: the hinted move makes a win
/// exactly one move nearer. With a known line, the fewest moves are searched only where
/// the line does not tell them: when the hinted move leaves the line. The hint may answer
/// nothing only where its own search reached its limit, never a few moves from a win; it
/// may answer where the full layers gave up (it looks one action ahead), and its move must
/// then hold wherever the state after it can be checked.
void ExpectHintIsAShortestFirstMove(const SolverLevel& level,
                                    const game::solver::BusGeometry& geometry,
                                    const SolverState& state, const std::string& where,
                                    const std::optional<KnownLine>& line = std::nullopt) {
  SCOPED_TRACE(where);
  const HintAnswer hint = game::solver::FindHint(LiveBoard(level, geometry, state));
  if (hint.kind == HintAnswer::Kind::Unknown) {
    if (!hint.gaveUp) {
      EXPECT_EQ(FewestMoves(level, geometry, state), 0) << "no answer only at the search's limit";
      return;
    }
    if (line) EXPECT_GT(line->fewest, 2) << "a board a few moves from a win fits any limit";
    return;
  }
  const int fewest = line ? line->fewest : FewestMoves(level, geometry, state);
  if (fewest == -2) {
    ASSERT_EQ(hint.kind, HintAnswer::Kind::Move) << "no win claimed without a proof";
    const SolverState after = ExpectAReachableDrag(level, geometry, state, hint);
    const int afterFewest = FewestMoves(level, geometry, after);
    if (afterFewest != -2) EXPECT_EQ(afterFewest, hint.moves - 1);
    return;
  }
  if (fewest == -1) {
    EXPECT_EQ(hint.kind, HintAnswer::Kind::NoWin);
    return;
  }
  if (fewest == 0) return;  // won already: nothing to hint
  ASSERT_EQ(hint.kind, HintAnswer::Kind::Move);
  EXPECT_EQ(hint.moves, fewest);
  const SolverState after = ExpectAReachableDrag(level, geometry, state, hint);
  const bool onTheLine = line && line->next && SameSolverState(after, *line->next);
  EXPECT_EQ(onTheLine ? line->fewest - 1 : FewestMoves(level, geometry, after), fewest - 1);
}

class HintOnShippedLevel : public testing::TestWithParam<int> {};

TEST_P(HintOnShippedLevel, LowersTheFewestMovesByOneOnAndOffTheSolution) {
  const auto& assets = Shipped();
  const auto index = static_cast<std::size_t>(GetParam() - 1);
  const game::levels::LevelAnalysis analysis = game::levels::AnalyseLevel(assets, index, {});
  ASSERT_TRUE(analysis.level && analysis.plain.solved);
  const SolverLevel& level = *analysis.level;
  const game::solver::BusGeometry& geometry =
      *assets.Geometry(assets.levels.levelDesignList[index].seatPanelNumber);
  BoardStepper stepper(level, geometry);

  // The start, and every state along the printed solution but the won one. The solution is
  // a shortest one (the search is breadth-first and exact), so after k of its n moves a win
  // takes exactly n - k: not more, since the rest of the solution wins in n - k, and not
  // fewer, or a solution shorter than n would exist. The state after move k + 1 is one
  // move nearer.
  SolverState state = game::solver::InitialState(level);
  stepper.RunPass(state);
  const auto& actions = analysis.plain.actions;
  ASSERT_EQ(analysis.plain.Moves(), static_cast<int>(actions.size())) << "drags only";
  for (std::size_t k = 0; k + 1 < actions.size(); ++k) {
    SolverState next = state;
    const int seat = stepper.SeatNumbered(next, actions[k].fromSlot);
    ASSERT_GE(seat, 0);
    BoardStepper::MoveSeat(next, seat, actions[k].toSlot);
    stepper.RunPass(next);
    ExpectHintIsAShortestFirstMove(level, geometry, state, "after " + std::to_string(k) + " moves",
                                   KnownLine{static_cast<int>(actions.size() - k), &next});
    state = next;
  }

  // Off the line: a few random drags from the start.
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  for (int walk = 0; walk < 2; ++walk) {
    SolverState off = game::solver::InitialState(level);
    stepper.RunPass(off);
    for (int step = 0; step < 2; ++step) {
      std::vector<std::pair<int, int>> drags;
      for (int seat = 0; seat < static_cast<int>(level.seats.size()); ++seat)
        for (game::solver::CellMask slots = stepper.ReachableSlots(off, seat); slots != 0;
             slots &= slots - 1)
          drags.emplace_back(seat, std::countr_zero(slots));
      if (drags.empty()) break;
      const auto [seat, slot] = drags[random() % drags.size()];
      BoardStepper::MoveSeat(off, seat, slot);
      stepper.RunPass(off);
    }
    ExpectHintIsAShortestFirstMove(level, geometry, off, "random walk " + std::to_string(walk));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, HintOnShippedLevel,
                         testing::Range(1, game::Constant::Game::MaxLevelNum + 1),
                         [](const testing::TestParamInfo<int>& param) {
                           return "Level" + std::to_string(param.param);
                         });

// A static wall between the door and the only red seat: no drag reaches it.
const char* kWalledOff =
    "  ## .. .. ..\n  ## S2 S2 S2\n  ## .. s1 ..\n  ## .. .. ..\n  ## .. .. ..\n";

TEST(HintSearch, SaysWhenNoWinIsLeftAndNamesTheBoosterThatHelps) {
  const SolverLevel level = Board(0, "1", kWalledOff);
  const auto geometry = Geometry(level);
  const SolverState start = game::solver::InitialState(level);
  struct Case {
    const char* what;
    bool jumpUsed;
    HintBooster booster;
  };
  for (const Case& c :
       {Case{"both boosters at hand: the jump comes first", false, HintBooster::Jump},
        Case{"the jump used: the extra column leads round the wall", true, HintBooster::Extra}}) {
    SCOPED_TRACE(c.what);
    SolverState state = start;
    state.jumpUsed = c.jumpUsed;
    const HintAnswer hint = game::solver::FindHint(LiveBoard(level, geometry, state));
    EXPECT_EQ(hint.kind, HintAnswer::Kind::NoWin);
    EXPECT_EQ(hint.booster, c.booster);
  }

  // No seat of the passenger's colour: nothing helps.
  const SolverLevel noSeat = Board(0, "3", kWalledOff);
  const HintAnswer none =
      game::solver::FindHint(LiveBoard(noSeat, geometry, game::solver::InitialState(noSeat)));
  EXPECT_EQ(none.kind, HintAnswer::Kind::NoWin);
  EXPECT_EQ(none.booster, HintBooster::None);
}

TEST(HintSearch, RunsAPieceAtATimeToTheSameAnswer) {
  const SolverLevel level = Board(
      0, "1 1", "  ## .. .. ..\n  ## s2 s2 s2\n  ## s1 s1 ..\n  ## .. .. ..\n  ## .. .. ..\n");
  const auto geometry = Geometry(level);
  const HintBoard board = LiveBoard(level, geometry, game::solver::InitialState(level));
  const HintAnswer whole = game::solver::FindHint(board);
  game::solver::HintSearch search;
  search.Start(board);
  int pieces = 0;
  while (!search.Step(1)) ++pieces;
  EXPECT_GT(pieces, 0) << "a small piece of work does not finish the search";
  ASSERT_TRUE(search.Answer());
  EXPECT_EQ(search.Answer()->kind, HintAnswer::Kind::Move);
  EXPECT_EQ(search.Answer()->fromSlot, whole.fromSlot);
  EXPECT_EQ(search.Answer()->toSlot, whole.toSlot);
  EXPECT_EQ(search.Answer()->moves, 2);
}

}  // namespace
}  // namespace levels_test
