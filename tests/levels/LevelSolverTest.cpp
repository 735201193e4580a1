// The solver: fewest moves on the game's own pass, checked against a plain search, and the
// quick test that decides whether a pass is needed, checked against the pass itself.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <set>

#include "levels/LevelFixtures.h"
#include "levels/LevelReplay.h"
#include "levels/SolverLevelFromDesign.h"

namespace levels_test {
namespace {

using game::levels::BoardStepper;
using game::levels::SolverLevel;
using game::levels::SolverState;

// Level 1 of the first catalogue: both red seats walled in behind a row of blue ones.
const char* kWalledIn =
    "  ## .. .. ..\n  ## s2 s2 s2\n  ## s1 s1 ..\n  ## .. .. ..\n  ## .. .. ..\n";

TEST(LevelSolver, FindsTheFewestMovesAndTheSolutionReplaysOnTheGame) {
  const SolverLevel level = Board(0, "1 1", kWalledIn);
  const auto geometry = Geometry(level);
  const auto result = game::levels::Solve(level, geometry);
  ASSERT_TRUE(result.solved);
  // With nobody seated by the pass before the first drag, both passengers counted below must have
  // been sent by the two moves.
  EXPECT_FALSE(result.seatedBeforeFirstMove);
  EXPECT_EQ(result.Moves(), 2);
  const auto replay = game::levels::ReplaySolution(level, geometry, result.actions);
  EXPECT_TRUE(replay.valid) << replay.error;
  EXPECT_EQ(replay.moves, 2);
  // ASSERT rather than EXPECT, because steps 0 and 1 are indexed next and a shorter list would be
  // read past its end. How the two passengers split over the steps is left open.
  ASSERT_EQ(replay.steps.size(), 2u);
  EXPECT_EQ(replay.steps[0].sent + replay.steps[1].sent, 2);
}

// An unsolved result comes in three kinds, told apart here: a colour without enough seat cells,
// reported as text in unsolvable; a search that ran out of states, with gaveUp false; and a search
// cut short by a limit, with gaveUp true.
TEST(LevelSolver, TellsUnsolvableFromGivingUp) {
  const SolverLevel noSeat = Board(0, "3", kWalledIn);
  const auto geometry = Geometry(noSeat);
  const auto none = game::levels::Solve(noSeat, geometry);
  EXPECT_FALSE(none.solved);
  EXPECT_FALSE(none.gaveUp);
  EXPECT_EQ(none.unsolvable, "colour 3 has 1 passengers but 0 seat cells");

  // A static wall: the red seat can wander its side of the bus but never meets the door.
  const SolverLevel walled =
      Board(0, "1", "  ## .. .. ..\n  ## S2 S2 S2\n  ## .. s1 ..\n  ## .. .. ..\n  ## .. .. ..\n");
  // The geometry made for the first board serves here too, as it depends only on rows and columns
  // and both boards use layout 0.
  const auto never = game::levels::Solve(walled, geometry);
  EXPECT_FALSE(never.solved);
  EXPECT_FALSE(never.gaveUp) << "every state was searched";
  // Columns 0 to 2 of rows 2 to 4 give 3 x 3 = 9 slots. The starting position is one of them, and
  // column 3 adds none because it stays locked.
  EXPECT_EQ(never.states, 9u) << "the red seat on each of the nine cells behind the wall";

  const SolverLevel level = Board(0, "1 1", kWalledIn);
  // This board is solved in two moves when there is room, so the cap alone makes the search fail,
  // and it must say so with gaveUp.
  const auto capped = game::levels::Solve(level, geometry, {.maxStates = 5});
  EXPECT_FALSE(capped.solved);
  EXPECT_TRUE(capped.gaveUp);
}

TEST(LevelSolver, ReportsPassengersWhoSitBeforeTheFirstMove) {
  const SolverLevel level = Board(
      0, "1 2", "  ## .. .. ..\n  ## s3 s3 s1\n  ## s2 s2 s2\n  ## .. .. ..\n  ## .. .. ..\n");
  const auto result = game::levels::Solve(level, Geometry(level));
  // The red seat is on cell 4, right next to the entrance cell 0, so the first passenger needs no
  // drag. The flag speaks of some passengers, not all: the level still has to be solved.
  EXPECT_TRUE(result.seatedBeforeFirstMove);
  ASSERT_TRUE(result.solved);
  EXPECT_EQ(result.Moves(), 1) << "the blue passenger still needs the way to row 2";
}

TEST(LevelSolver, UsesABoosterOnlyWhenAllowedAndOnlyOnce) {
  // The red seat sits behind two full rows.
  const SolverLevel level =
      Board(0, "1", "  ## .. .. ..\n  ## s2 s2 s2\n  ## s2 s2 s2\n  ## .. s1 ..\n  ## .. .. ..\n");
  const auto geometry = Geometry(level);
  const auto plain = game::levels::Solve(level, geometry);
  ASSERT_TRUE(plain.solved);
  // Only a lower bound, since the point is the contrast with the single action that the jump needs
  // below.
  EXPECT_GE(plain.actions.size(), 2u);
  for (const auto& action : plain.actions)
    EXPECT_EQ(action.kind, game::levels::PlayerAction::Kind::Drag);

  const auto jump = game::levels::Solve(level, geometry, {.allowJump = true});
  ASSERT_TRUE(jump.solved);
  ASSERT_EQ(jump.actions.size(), 1u) << "the passenger jumps over both rows";
  EXPECT_EQ(jump.actions.front().kind, game::levels::PlayerAction::Kind::Jump);
  EXPECT_TRUE(game::levels::ReplaySolution(level, geometry, jump.actions).valid);

  const SolverLevel two = Board(
      0, "1 1", "  ## .. .. ..\n  ## s2 s2 s2\n  ## s2 s2 s2\n  ## .. s1 s1\n  ## .. .. ..\n");
  const auto once = game::levels::Solve(two, geometry, {.allowJump = true});
  ASSERT_TRUE(once.solved);
  int jumps = 0;
  for (const auto& action : once.actions)
    jumps += action.kind == game::levels::PlayerAction::Kind::Jump ? 1 : 0;
  EXPECT_LE(jumps, 1);
  EXPECT_GT(once.actions.size(), 2u)
      << "one jump each would take two actions; the booster serves one passenger";
}

// Random small levels: seats on the 5 x 4 bus, two or three colours, a few passengers.
SolverLevel RandomLevel(std::mt19937& random) {
  // Gives 0 to n - 1, both included, so n must be at least 1. Each call advances the shared
  // generator, so adding, removing or reordering calls changes every later board of the run.
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // One text per cell at index x + 4 * y, column 0 first. Column 3 (cells 3, 7, 11, 15 and 19) is
  // the extra one, and its "##" also keeps seats from being placed there.
  std::vector<std::string> cells(20, "..");
  for (int y = 0; y < 5; ++y) cells[static_cast<std::size_t>(3 + 4 * y)] = "##";
  std::vector<int> colours;
  const int seats = 4 + pick(4);
  // Only a placed seat raises the first counter, while every try raises the second. The limit of
  // 100 ends the loop even if the draws keep hitting taken cells, in which case the board has
  // fewer seats than drawn.
  for (int placed = 0, attempts = 0; placed < seats && attempts < 100; ++attempts) {
    const int cell = pick(20);
    if (cells[static_cast<std::size_t>(cell)] != "..") continue;
    const int colour = 1 + pick(3);
    // A double seat also takes the cell one lower in the same row: a draw of 6 fills 6 and 5.
    // Column 0 is ruled out because cell 8, for example, would pair with 7, the extra column of
    // the row above.
    const bool makeDouble =
        pick(4) == 0 && cell % 4 != 0 && cells[static_cast<std::size_t>(cell - 1)] == "..";
    const char kind = makeDouble ? 'd' : (pick(6) == 0 ? 'S' : 's');
    cells[static_cast<std::size_t>(cell)] = std::string{kind, static_cast<char>('0' + colour)};
    colours.push_back(colour);
    if (makeDouble) {
      cells[static_cast<std::size_t>(cell - 1)] = cells[static_cast<std::size_t>(cell)];
      // A double seat offers two places, so its colour is entered twice.
      colours.push_back(colour);
    }
    ++placed;
  }
  // There is one entry per seat cell, so a queue cut from the shuffled list never asks for more
  // places of a colour than the board has. Walls may still make the level unsolvable.
  std::shuffle(colours.begin(), colours.end(), random);
  std::string queue;
  // The limit is drawn again at every check: the first two passengers always pass it, a third
  // needs a draw of 1 or 2, a fourth needs a 2, and a fifth cannot pass. Queues thus hold at most
  // four.
  for (int i = 0; i < 2 + pick(3) && i < static_cast<int>(colours.size()); ++i)
    queue += std::to_string(colours[static_cast<std::size_t>(i)]) + " ";
  std::string rows;
  for (int y = 0; y < 5; ++y) {
    rows += " ";
    // The picture has the extra column at the left, so each row is written from x = 3 down to x =
    // 0.
    for (int x = 3; x >= 0; --x) rows += " " + cells[static_cast<std::size_t>(x + 4 * y)];
    rows += "\n";
  }
  return Board(0, queue, rows);
}

// Breadth-first over every drag with the pass always run, nothing pruned or remembered
// beyond the states themselves.
int PlainFewestMoves(const SolverLevel& level, const game::levels::BusGeometry& geometry,
                     int maxMoves) {
  BoardStepper stepper(level, geometry);
  const game::levels::StateCodec codec(static_cast<int>(level.seats.size()));
  // The bytes are taken from the state as it is, without Canonicalize, so states that differ only
  // by swapped obstacle seats stay apart. That costs time but keeps this search independent of the
  // merging it is meant to check.
  const auto key = [&](const SolverState& state) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(codec.Size()));
    codec.Encode(state, bytes.data());
    return bytes;
  };
  SolverState start = game::levels::InitialState(level);
  // The pass runs once before any drag, so a level whose passengers can all walk straight to a
  // seat counts as 0 moves.
  stepper.RunPass(start);
  if (start.Done(level)) return 0;
  std::set<std::vector<std::uint8_t>> seen{key(start)};
  std::vector<SolverState> frontier{start};
  // Every state in the frontier is exactly depth - 1 drags from the start, so the first finished
  // state found has the fewest moves.
  for (int depth = 1; depth <= maxMoves && !frontier.empty(); ++depth) {
    std::vector<SolverState> next;
    for (const SolverState& state : frontier) {
      for (int seat = 0; seat < static_cast<int>(level.seats.size()); ++seat) {
        for (int slot = 0; slot < level.Cells(); ++slot) {
          if ((stepper.ReachableSlots(state, seat) & game::levels::CellBit(slot)) == 0) continue;
          // Work on a copy, as the drag and the pass both change the state while the parent is
          // still needed for the remaining slots.
          SolverState moved = state;
          BoardStepper::MoveSeat(moved, seat, slot);
          stepper.RunPass(moved);
          if (moved.Done(level)) return depth;
          // insert reports true only for a new key, so a state met again, at this depth or an
          // earlier one, is not expanded twice.
          if (seen.insert(key(moved)).second) next.push_back(moved);
        }
      }
    }
    frontier.swap(next);
  }
  // Reached when the move limit is used up or when no new states are left; the caller does not
  // need to tell these apart.
  return -1;
}

TEST(LevelSolver, AgreesWithAPlainSearchOnRandomLevels) {
  std::mt19937 random(20261223);
  int solved = 0;
  for (int i = 0; i < 60; ++i) {
    const SolverLevel level = RandomLevel(random);
    const auto geometry = Geometry(level);
    // Both searches must stop at the same depth of 5, or a level that needs six moves would count
    // as a disagreement.
    const auto result = game::levels::Solve(level, geometry, {.maxActions = 5});
    const int plain = PlainFewestMoves(level, geometry, 5);
    // An unsolved result is mapped to -1, the value the plain search returns, so agreeing on
    // failure passes too.
    EXPECT_EQ(result.solved ? result.Moves() : -1, plain) << "random level " << i;
    solved += result.solved ? 1 : 0;
  }
  EXPECT_GT(solved, 20) << "the random levels should mostly be solvable";
}

TEST(BoardStepper, TellsWithoutSearchingWhetherThePassWouldSendAnyone) {
  std::mt19937 random(7);
  int sends = 0;
  int refusals = 0;
  for (int i = 0; i < 400; ++i) {
    const SolverLevel level = RandomLevel(random);
    const auto geometry = Geometry(level);
    BoardStepper stepper(level, geometry);
    SolverState state = game::levels::InitialState(level);
    // Scatter the seats, claim some cells, open the extra column now and then.
    for (int step = 0; step < 6; ++step) {
      const int seat =
          std::uniform_int_distribution<int>(0, static_cast<int>(level.seats.size()) - 1)(random);
      const auto slots = stepper.ReachableSlots(state, seat);
      // Takes the lowest reachable slot. The mask is 0 for a seat that cannot move, and
      // countr_zero would then give the width of the mask, which is no slot.
      if (slots != 0) BoardStepper::MoveSeat(state, seat, std::countr_zero(slots));
    }
    for (std::size_t s = 0; s < level.seats.size(); ++s)
      state.claims[s] = static_cast<std::uint8_t>(random() % 4 == 0 ? 1 : 0);
    state.extraOpen = random() % 5 == 0;
    // RunPass changes the state it is given, so it gets a copy, and FrontCanSit is asked about the
    // board as it was before the pass.
    SolverState passed = state;
    const bool sent = stepper.RunPass(passed);
    EXPECT_EQ(stepper.FrontCanSit(state), sent) << "board " << i;
    (sent ? sends : refusals) += 1;
  }
  // Both answers must turn up often, or a FrontCanSit that always said the same thing could pass.
  EXPECT_GT(sends, 50);
  EXPECT_GT(refusals, 50);
}

}  // namespace
}  // namespace levels_test

namespace levels_test {
namespace {

TEST(SeatShortage, CountsColourZeroAgainstTheStaticSeatsTheOthersLeaveOver) {
  struct Case {
    const char* queue;
    const char* rows;
    const char* shortage;
  };
  // One static red cell, one movable red cell, one colour-0 cell.
  const char* rows = "  ## .. .. ..\n  ## S1 s1 s0\n  ## .. .. ..\n  ## .. .. ..\n  ## .. .. ..\n";
  // The board has two red cells and one of colour 0. With "1 0 0" one red passenger leaves the
  // static cell over, so colour 0 has 1 + 1 places for 2. With "1 1 0 0" the reds need both their
  // cells, which leaves 1 + 0 places for 2.
  const Case cases[] = {
      {"1 1 0", rows, ""},
      {"1 0 0", rows, ""},
      {"1 1 0 0", rows,
       "colour 0 has 2 passengers but 1 seat cells of colour 0 and 0 static cells left over"},
      {"1 1 1", rows, "colour 1 has 3 passengers but 2 seat cells"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::levels::SeatShortage(Board(0, c.queue, c.rows)), c.shortage) << c.queue;
}

}  // namespace
}  // namespace levels_test
