// Which slots a dragged seat can reach: its footprint slides cell by cell over free floor,
// inside the drag bounds, never through another seat or the locked column.
#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "levels/LevelFixtures.h"
#include "levels/SolverLevelFromDesign.h"

namespace levels_test {
namespace {

using game::levels::BoardStepper;
using game::levels::CellMask;
using game::levels::SolverState;

// Unpacks a mask into slot numbers, taking the lowest set bit and clearing it until none is left.
// Bits 1 and 5 give {1, 5}, and an empty mask gives an empty set.
std::set<int> Slots(CellMask mask) {
  std::set<int> slots;
  for (; mask != 0; mask &= mask - 1) slots.insert(std::countr_zero(mask));
  return slots;
}

// Seat numbers and slots count cells as x + columns * y, so on this bus seat 9 is column 1 of row
// 2. A double seat goes by the higher of its two cells: seat 6 covers 6 and 5. The reach lists
// where that cell may go and leaves out the slot the seat is already on.
struct ReachCase {
  const char* what;
  const char* rows;
  int seatNumber;  // the seat that is dragged
  bool extraOpen;
  std::set<int> reach;
};

TEST(SeatReach, TheFootprintSlidesOverFreeFloorInsideTheBounds) {
  const ReachCase cases[] = {
      {"a single seat passes a one-cell gap and reaches the whole free floor",
       "  ## .. .. ..\n  ## s2 .. s2\n  ## s2 s1 s2\n  ## .. .. ..\n  ## .. .. ..\n",
       9,
       false,
       {0, 1, 2, 5, 12, 13, 14, 16, 17, 18}},
      {"no squeezing between two seats that touch at a corner",
       "  ## .. s3 s1\n  ## .. .. s3\n  ## .. .. ..\n  ## .. .. ..\n  ## .. .. ..\n",
       0,
       false,
       {}},
      {"a double seat needs two free cells and keeps its own cell off column 0",
       "  ## .. .. ..\n  ## d1 d1 ..\n  ## .. .. ..\n  ## .. .. ..\n  ## .. .. ..\n",
       6,
       false,
       {1, 2, 5, 9, 10, 13, 14, 17, 18}},
      {"with the extra column open a double seat may stand half in it",
       "  ## .. .. ..\n  ## d1 d1 ..\n  ## .. .. ..\n  ## .. .. ..\n  ## .. .. ..\n",
       6,
       true,
       {1, 2, 3, 5, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19}},
      {"a double seat cannot pass a one-cell gap",
       "  ## .. .. ..\n  ## d1 d1 ..\n  ## s2 .. s2\n  ## .. .. ..\n  ## .. .. ..\n",
       6,
       false,
       {1, 2, 5}},
      {"a static seat never moves",
       "  ## .. .. ..\n  ## S1 .. ..\n  ## .. .. ..\n  ## .. .. ..\n  ## .. .. ..\n",
       6,
       false,
       {}},
  };
  for (const ReachCase& c : cases) {
    const auto level = Board(0, "1", c.rows);
    const auto geometry = Geometry(level);
    BoardStepper stepper(level, geometry);
    SolverState state = game::levels::InitialState(level);
    // Whether the extra column is open belongs to the state, not the level, so it must be set
    // before the reach is asked for.
    state.extraOpen = c.extraOpen;
    int seat = -1;
    // ReachableSlots takes a place in the seat list, not a seat number, so the number is looked up
    // first. If no seat has it, seat stays -1 and the assertion below stops the test before it is
    // used as an index.
    for (std::size_t i = 0; i < level.seats.size(); ++i)
      if (level.seats[i].seatNumber == c.seatNumber) seat = static_cast<int>(i);
    ASSERT_GE(seat, 0) << c.what;
    EXPECT_EQ(Slots(stepper.ReachableSlots(state, seat)), c.reach) << c.what;
  }
}

TEST(SeatReach, ASeatWithASeatedPassengerStillMovesAndStillBlocksTheOthers) {
  const auto level =
      Board(0, "1", "  ## .. .. ..\n  ## .. s1 ..\n  ## .. s2 ..\n  ## .. .. ..\n  ## .. .. ..\n");
  const auto geometry = Geometry(level);
  BoardStepper stepper(level, geometry);
  SolverState state = game::levels::InitialState(level);
  state.claims[0] = 1;  // a passenger sits on seat 5
  // Columns 0 to 2 have 15 cells. Without the seat's own slot 5 and slot 9, which holds the other
  // seat, 13 remain.
  EXPECT_EQ(Slots(stepper.ReachableSlots(state, 0)),
            (std::set<int>{0, 1, 2, 4, 6, 8, 10, 12, 13, 14, 16, 17, 18}));
  EXPECT_FALSE(Slots(stepper.ReachableSlots(state, 1)).count(5));
  BoardStepper::MoveSeat(state, 0, 0);
  EXPECT_EQ(state.claims[0], 1) << "the passenger rides along";
  EXPECT_EQ(state.slot[0], 0);
}

// The bounds are checked for each cell as if the bus were empty. Layout 1 has 6 rows and 5
// columns, so column 3 is the last ordinary one and column 4 the extra one. Cell 4 is therefore
// out of bounds until the extra column opens, while cell 5, in column 0, never suits a double
// seat, whose other half would fall outside the row.
TEST(SeatReach, SlotsFollowTheDragBoundsOfTheSeatAreas) {
  const auto level = Board(1, "1",
                           "  ## .. .. .. ..\n  ## .. .. .. ..\n  ## .. .. .. ..\n  ## .. .. .. "
                           "..\n  ## .. .. .. ..\n  ## .. .. .. ..\n");
  const auto geometry = Geometry(level);
  for (int cell = 0; cell < level.Cells(); ++cell) {
    const int x = cell % level.col;
    EXPECT_EQ(geometry.SlotInsideBounds(cell, false, false), x <= level.col - 2) << cell;
    EXPECT_EQ(geometry.SlotInsideBounds(cell, true, false), x >= 1 && x <= level.col - 2) << cell;
    EXPECT_TRUE(geometry.SlotInsideBounds(cell, false, true)) << cell;
    EXPECT_EQ(geometry.SlotInsideBounds(cell, true, true), x >= 1) << cell;
  }
}

TEST(BoardStepper, SeatsNoWaitingPassengerCanTakeAreInterchangeableObstacles) {
  // Colour 3 has no passenger: its two seats are walls. The colour 1 seats are wanted.
  const auto level = Board(
      0, "1 1", "  ## .. .. ..\n  ## s3 s1 s3\n  ## s1 .. ..\n  ## .. .. ..\n  ## .. .. ..\n");
  const auto geometry = Geometry(level);
  BoardStepper stepper(level, geometry);
  const SolverState start = game::levels::InitialState(level);
  // Seats in seat-number order: 4 (s3), 5 (s1), 6 (s3), 10 (s1).
  SolverState walls = start;
  // The two obstacles trade places, 4 to 6 and 6 to 4. Both stand on slot 6 between the calls,
  // which does no harm here because only the finished arrangement is used.
  BoardStepper::MoveSeat(walls, 0, 6);
  BoardStepper::MoveSeat(walls, 2, 4);
  // A claim on only one of the two obstacles must vanish as a difference too, since nobody is
  // waiting for either seat.
  walls.claims[0] = 1;
  SolverState a = start;
  SolverState b = walls;
  stepper.Canonicalize(a);
  stepper.Canonicalize(b);
  EXPECT_EQ(a.slot, b.slot);
  EXPECT_EQ(a.claims, b.claims);

  SolverState wanted = start;
  // The same kind of swap, now for the two red seats on 5 and 10. Merging these states would be
  // wrong while reds wait, because the order of the seats can decide which one a passenger takes.
  BoardStepper::MoveSeat(wanted, 1, 10);
  BoardStepper::MoveSeat(wanted, 3, 5);
  SolverState c = start;
  stepper.Canonicalize(wanted);
  stepper.Canonicalize(c);
  EXPECT_NE(wanted.slot, c.slot)
      << "the earlier seat in the list wins a tie, so wanted seats keep their order";

  // Once both red passengers have boarded, the red seats are walls too.
  wanted.boarded1 = c.boarded1 = 2;
  // The same two states as before, but with both reds boarded they must now become equal. Which
  // seats count as obstacles thus depends on the boarded counts, and a state has to be
  // canonicalized again after they change.
  stepper.Canonicalize(wanted);
  stepper.Canonicalize(c);
  EXPECT_EQ(wanted.slot, c.slot);
}

TEST(SeatReach, TheWayToADropGoesCellByCellOverFreeFloor) {
  // The seat on slot 9 must leave by the gap above it and come round the blue wall.
  const auto level =
      Board(0, "1", "  ## .. .. ..\n  ## s2 .. s2\n  ## s2 s1 s2\n  ## .. .. ..\n  ## .. .. ..\n");
  const auto geometry = Geometry(level);
  BoardStepper stepper(level, geometry);
  const SolverState state = game::levels::InitialState(level);
  // SlotPath also wants the place in the seat list, so the seat is found by its number first.
  const int seat = stepper.SeatNumbered(state, 9);
  const std::vector<int> path = stepper.SlotPath(state, seat, 0);
  // The path includes both ends, the seat's own slot and the drop. Each step goes to a
  // neighbouring cell: 9 to 5 and 5 to 1 are one row up, and 1 to 0 is one column across.
  EXPECT_EQ(path, (std::vector<int>{9, 5, 1, 0}));
  EXPECT_TRUE(stepper.SlotPath(state, seat, 13).size() == 2u) << "one step down";
  // An empty path means the drop cannot be reached, so callers must check for it before reading
  // the first or last slot.
  EXPECT_TRUE(stepper.SlotPath(state, seat, 8).empty()) << "slot 8 holds a seat";
}

}  // namespace
}  // namespace levels_test
