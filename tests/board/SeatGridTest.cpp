/*
 * Checks how a seat grid numbers its cells, stores their states, moves seats, claims cells and
 * picks seats by colour. Each test builds its own grid, changes it through the grid's calls and
 * mostly compares the result with a picture: one string per row, one character per column, where a
 * dot is an empty cell, S a free seat cell and X a stopped one. Two helpers supply boards with a
 * claimed cell already in place. Tests of bad input also install a capturing log sink, because a
 * refusal has to be reported as well as leave the board alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardPictures.h"
#include "game/board/SeatGrid.h"
#include "platform/core/Log.h"

namespace {

using board_test::Picture;
using board_test::PlaceSeats;
using game::BoardSeat;
using game::GridCell;
using game::MapPointState;
using game::SeatGrid;
using Rows = std::vector<std::string>;

// A seat number is x + y * columns, so on 5 columns 7 is 2 + 1 * 5, the cell (2, 1).
TEST(SeatGrid, SeatNumbersNameCellsRowByRow) {
  SeatGrid grid(3, 5, 0, 0);
  EXPECT_EQ(grid.GetXYBySeatNumber(7), (GridCell{2, 1}));
  EXPECT_EQ(grid.GetSeatNumberByXY(2, 1), 7);

  const game::SeatCells single = grid.GetMapPointBySeatNumber(7, false);
  ASSERT_EQ(single.size(), 1);
  EXPECT_EQ(single[0].X, 2);
  EXPECT_EQ(single[0].Y, 1);

  // A double seat lists its own cell first and then the cell to its left, number 6 here. Later
  // tests rely on this order when states are carried or claimed.
  const game::SeatCells pair = grid.GetMapPointBySeatNumber(7, true);
  ASSERT_EQ(pair.size(), 2);
  EXPECT_EQ((GridCell{pair[0].X, pair[0].Y}), (GridCell{2, 1}));
  EXPECT_EQ((GridCell{pair[1].X, pair[1].Y}), (GridCell{1, 1}));
}

TEST(SeatGrid, SeatsWithoutCellsAreLoggedAndLeaveTheBoardAlone) {
  struct Case {
    int seatNumber;
    bool isDouble;
  };
  // The board has numbers 0 to 14, so -1 and 15 lie off it. As doubles, 5 and 0 sit in column 0
  // and have no left cell; plain subtraction would turn 5 into 4, the end of the row above.
  for (const Case c :
       {Case{-1, false}, Case{15, false}, Case{15, true}, Case{5, true}, Case{0, true}}) {
    SCOPED_TRACE(c.seatNumber);
    platform::CapturingLogSink log;
    SeatGrid grid(3, 5, 0, 0);
    EXPECT_TRUE(grid.GetMapPointBySeatNumber(c.seatNumber, c.isDouble).empty());
    grid.SetMapState(c.seatNumber, c.isDouble, MapPointState::Seat);
    EXPECT_EQ(Picture(grid), (Rows{".....", ".....", "....."}));
    EXPECT_TRUE(log.ContainsFragment(platform::LogLevel::Error, "has no cells"));
  }
}

TEST(SeatGrid, ABoardWithoutCellsIsLoggedAndChoosesNoSeat) {
  // The sink is created before the grid so that messages logged during construction are captured
  // too.
  platform::CapturingLogSink log;
  SeatGrid grid(0, 4, 0, 0);
  // Both dimensions read 0 although 4 columns were asked for, so loops over either one do nothing.
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(grid.Col(), 0);
  grid.SetLastColMapPointState(MapPointState::Stop);
  game::SeatChoice choice;
  const BoardSeat seats[] = {{0, false, false, 1}};
  EXPECT_FALSE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.outcome, game::SeatChoiceOutcome::RefusedAtStart);
  EXPECT_TRUE(log.ContainsFragment(platform::LogLevel::Error, "cannot be built"));
}

TEST(SeatGrid, AStartCellOffTheBoardIsLoggedAndRefusesEveryPassenger) {
  platform::CapturingLogSink log;
  // Valid indices are 0 to 2, so a start coordinate of 3 is just past the edge. The seat in the
  // middle matches the passenger's colour, which leaves the start cell as the reason for the
  // refusal.
  SeatGrid grid(3, 3, 3, 0);
  const BoardSeat seats[] = {{4, false, false, 1}};
  PlaceSeats(grid, {seats[0]});
  game::SeatChoice choice;
  EXPECT_FALSE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.outcome, game::SeatChoiceOutcome::RefusedAtStart);
  EXPECT_TRUE(log.ContainsFragment(platform::LogLevel::Error, "outside"));
}

TEST(SeatGrid, TheExtraColumnLocksOverSeatsAndOpensToFreeFloor) {
  SeatGrid grid(3, 4, 0, 0);
  // Seat 3 is (3, 0), inside the last column, while seat 6 is (2, 1), outside it.
  PlaceSeats(grid, {{3, false, false, 1}, {6, true, false, 2}});
  grid.SetLastColMapPointState(MapPointState::Stop);
  EXPECT_EQ(Picture(grid), (Rows{"...X", "..SX", "...X"}));
  // Opening writes Empty to the whole column and does not bring back the seat state that the lock
  // overwrote at (3, 0).
  grid.SetLastColMapPointState(MapPointState::Empty);
  EXPECT_EQ(Picture(grid), (Rows{"....", "..S.", "...."}));
  grid.ResetMapStates();
  EXPECT_EQ(Picture(grid), (Rows{"....", "....", "...."}));
}

// A double seat numbered 7 on a 5-column board covers (2, 1) and (1, 1); its own cell is
// claimed (Stop), its left cell free (Seat).
SeatGrid BoardWithHalfClaimedDoubleSeat() {
  SeatGrid grid(2, 5, 0, 0);
  grid.SetMapState(7, true, MapPointState::Seat);
  grid.GetMapPoint(2, 1)->State = MapPointState::Stop;
  return grid;
}

// Shifting by one column makes the old and new cells overlap: from 7 to 8, cell 7 is both the old
// own cell and the new left one. Both states must be read before either is written, or one would
// overwrite the other. The claimed state stays with the own cell and the free one with the left
// cell.
TEST(SeatGrid, ADoubleSeatShiftedByOneColumnCarriesItsStatesInOrder) {
  SeatGrid right = BoardWithHalfClaimedDoubleSeat();
  EXPECT_TRUE(right.ChangeSeatCells(7, 8, true));
  EXPECT_EQ(Picture(right), (Rows{".....", "..SX."}));

  SeatGrid left = BoardWithHalfClaimedDoubleSeat();
  EXPECT_TRUE(left.ChangeSeatCells(7, 6, true));
  EXPECT_EQ(Picture(left), (Rows{".....", "SX..."}));

  SeatGrid away = BoardWithHalfClaimedDoubleSeat();
  EXPECT_TRUE(away.ChangeSeatCells(7, 4, true));
  EXPECT_EQ(Picture(away), (Rows{"...SX", "....."}));
}

// The seat's own cells are not free floor, yet they must not count as an obstacle to itself.
TEST(SeatGrid, DropOnItsOwnSlotChangesNothingAndSucceeds) {
  SeatGrid grid = BoardWithHalfClaimedDoubleSeat();
  EXPECT_TRUE(grid.ChangeSeatCells(7, 7, true));
  EXPECT_EQ(Picture(grid), (Rows{".....", ".SX.."}));
}

// 3 x 5 board: a single seat at 1, a double at 7 (cells 7, 6), a claimed single at 13,
// and the locked extra column (x = 4).
SeatGrid BoardWithThreeSeatsAndALockedColumn() {
  SeatGrid grid(3, 5, 0, 0);
  PlaceSeats(grid, {{1, false, false, 1}, {7, false, true, 2}, {13, false, false, 3}});
  // Seat 13 is (3, 2), since 3 + 2 * 5 = 13. The finished board reads .S..X, .SS.X, ...XX.
  grid.GetMapPoint(3, 2)->State = MapPointState::Stop;
  grid.SetLastColMapPointState(MapPointState::Stop);
  return grid;
}

TEST(SeatGrid, DropOntoAnotherSeatLeavesTheBoardUnchanged) {
  struct Case {
    const char* what;
    int from;
    int to;
    bool isDouble;
  };
  // A double needs both target cells free: dropped on 2 it also covers 1, where the single stands,
  // and on 4 its own cell is in the locked column. Slot 10 is in column 0, so no left cell exists.
  const Case cases[] = {
      {"single onto a single", 1, 7, false},
      {"single onto the second cell of a double", 1, 6, false},
      {"double whose second cell lands on a single", 7, 2, true},
      {"double onto a claimed cell", 7, 13, true},
      {"single into the locked column", 1, 9, false},
      {"double into the locked column", 7, 4, true},
      {"double onto column 0", 7, 10, true},
      {"single off the board", 1, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::CapturingLogSink log;
    SeatGrid grid = BoardWithThreeSeatsAndALockedColumn();
    const Rows before = Picture(grid);
    EXPECT_FALSE(grid.ChangeSeatCells(c.from, c.to, c.isDouble));
    EXPECT_EQ(Picture(grid), before);
    EXPECT_FALSE(log.Lines().empty());
  }
}

// The held seat's preview asks in advance; its answer must be the drop's own.
TEST(SeatGrid, TheDropQueryAnswersAsTheDropDoesAndChangesNothing) {
  struct Case {
    int from;
    int to;
    bool isDouble;
  };
  std::vector<Case> cases;
  // The range runs past both ends of the valid numbers 0 to 14, so off-board targets are compared
  // as well.
  for (int to = -1; to <= 16; ++to) {
    cases.push_back({1, to, false});
    cases.push_back({7, to, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    platform::CapturingLogSink log;
    SeatGrid grid = BoardWithThreeSeatsAndALockedColumn();
    const Rows before = Picture(grid);
    // The query has to come first, because an accepted drop changes the board it asks about.
    const bool asked = grid.CanChangeSeatCells(c.from, c.to, c.isDouble);
    EXPECT_EQ(Picture(grid), before);
    EXPECT_EQ(asked, grid.ChangeSeatCells(c.from, c.to, c.isDouble));
  }
}

TEST(SeatGrid, ASeatIsFreeForAJumpWhileOneOfItsCellsIsUnclaimed) {
  SeatGrid grid = BoardWithHalfClaimedDoubleSeat();
  const BoardSeat doubleSeat{7, false, true, 2};
  EXPECT_TRUE(grid.IsSeatFree(7, true));
  EXPECT_TRUE(grid.IsOfferedForJump(2, doubleSeat));
  EXPECT_FALSE(grid.IsOfferedForJump(1, doubleSeat));

  // The own cell is already stopped, so the claim falls to the left cell. That uses up the seat,
  // and a further claim returns no cell.
  EXPECT_EQ(grid.ClaimFirstFreeCell(7, true), (GridCell{1, 1}));
  EXPECT_FALSE(grid.IsSeatFree(7, true));
  EXPECT_FALSE(grid.IsOfferedForJump(2, doubleSeat));
  EXPECT_EQ(grid.ClaimFirstFreeCell(7, true), std::nullopt);
}

TEST(SeatGrid, AJumpClaimsTheSeatsOwnCellFirst) {
  SeatGrid grid(2, 5, 0, 0);
  grid.SetMapState(7, true, MapPointState::Seat);
  EXPECT_EQ(grid.ClaimFirstFreeCell(7, true), (GridCell{2, 1}));
  EXPECT_EQ(Picture(grid), (Rows{".....", ".SX.."}));
}

// A seat suits a passenger of its own colour, static or not, and colour 0 also takes static seats
// of other colours. It does not work in reverse: passenger 3 is refused a seat of colour 0.
TEST(SeatGrid, CandidateRuleLetsColourZeroTakeStaticSeats) {
  struct Case {
    int customer;
    int seatColour;
    bool isStatic;
    bool candidate;
  };
  const Case cases[] = {
      {0, 0, false, true}, {0, 2, true, true},   {0, 2, false, false},
      {0, 0, true, true},  {3, 3, false, true},  {3, 3, true, true},
      {3, 2, true, false}, {3, 0, false, false}, {3, 0, true, false},
  };
  SeatGrid grid(2, 3, 0, 0);
  // Seat 4 is kept free, so the jump offer depends on the colour rule alone and must equal it.
  grid.SetMapState(4, false, MapPointState::Seat);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.customer << " on " << c.seatColour << (c.isStatic ? " static" : ""));
    const BoardSeat seat{4, c.isStatic, false, c.seatColour};
    EXPECT_EQ(game::IsCandidateSeat(c.customer, seat), c.candidate);
    EXPECT_EQ(grid.IsOfferedForJump(c.customer, seat), c.candidate);
  }
}

}  // namespace
