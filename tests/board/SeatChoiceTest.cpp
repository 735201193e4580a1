/*
 * Checks on small hand-made boards which seat a passenger gets, by what route, and what the search
 * leaves on the grid. Most tests place a seat list on the grid, call
 * FindRightPathByCustomerColorNumber and compare the choice and the Picture rows, where S is a
 * seat, X a Stop cell and a dot a free one. Seat numbers count cells row by row, y * columns + x.
 * A successful call turns the reached cell into Stop, so repeated calls within a test build on
 * each other. The last tests call GetShortestPath directly and read the Parent links it leaves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardPictures.h"
#include "game/board/SeatGrid.h"

namespace {

using board_test::Picture;
using board_test::PlaceSeats;
using game::BoardSeat;
using game::GridCell;
using game::MapPointState;
using game::SeatChoice;
using game::SeatChoiceOutcome;
using game::SeatGrid;
using Route = std::vector<GridCell>;
using Rows = std::vector<std::string>;

// The fields are number, static flag, double flag and colour, in that order. The number depends on
// the board's width: 5 is (1, 1) with four columns but (2, 1) with three.
constexpr BoardSeat Single(int number, int colour) { return {number, false, false, colour}; }
constexpr BoardSeat Double(int number, int colour) { return {number, false, true, colour}; }
constexpr BoardSeat Static(int number, int colour) { return {number, true, false, colour}; }

// 3 rows x 4 columns, start (1, 2) right behind the colour-1 seat at (1, 1).
TEST(SeatChoice, ASeatIsEnteredFromItsFrontOrSideButNeverFromBehind) {
  struct Case {
    const char* what;
    std::vector<BoardSeat> seats;
    bool chosen;
    Route route;
  };
  // The seat at (1, 1) faces smaller y: number 1 at (1, 0) blocks its front, 4 and 6 at (0, 1) and
  // (2, 1) block its sides. Each case leaves out a different blocker, and the start lies directly
  // behind the seat.
  const BoardSeat target = Single(5, 1);
  const Case cases[] = {
      {"only the cell behind is free",
       {target, Single(1, 2), Single(4, 2), Single(6, 2)},
       false,
       {}},
      {"the front is free",
       {target, Single(4, 2), Single(6, 2)},
       true,
       {{1, 2}, {2, 2}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}, {1, 1}}},
      {"a side is free",
       {target, Single(1, 2), Single(4, 2)},
       true,
       {{1, 2}, {2, 2}, {2, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh grid for each case, since a successful choice leaves its cell claimed.
    SeatGrid grid(3, 4, 1, 2);
    PlaceSeats(grid, c.seats);
    SeatChoice choice;
    EXPECT_EQ(grid.FindRightPathByCustomerColorNumber(1, c.seats, choice), c.chosen);
    EXPECT_EQ(choice.outcome,
              c.chosen ? SeatChoiceOutcome::Chosen : SeatChoiceOutcome::NoSeatReachable);
    // The target comes first in each list, so a chosen seat has index 0; a failed search must
    // leave the index empty.
    EXPECT_EQ(choice.seatIndex, c.chosen ? std::optional<std::size_t>(0) : std::nullopt);
    EXPECT_EQ(choice.route, c.route);
    EXPECT_EQ(grid.GetState(1, 1), c.chosen ? MapPointState::Stop : MapPointState::Seat);
  }
}

TEST(SeatChoice, ACandidateOnTheStartCellIsChosenWithARouteOfOnePoint) {
  SeatGrid grid(3, 3, 0, 0);
  // Seat 8 at (2, 2) is listed first and has the same colour, so it would win by list order. The
  // seat on the start cell wins because its route has 0 steps.
  const std::vector<BoardSeat> seats = {Single(8, 1), Single(0, 1)};
  PlaceSeats(grid, seats);
  SeatChoice choice;
  ASSERT_TRUE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.seatIndex, 1u);
  EXPECT_EQ(choice.route, (Route{{0, 0}}));
  EXPECT_EQ(Picture(grid), (Rows{"X..", "...", "..S"}));

  // The claimed start cell now turns every passenger away, even one whose seat is free.
  EXPECT_FALSE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.outcome, SeatChoiceOutcome::RefusedAtStart);
  EXPECT_TRUE(choice.route.empty());
  EXPECT_EQ(Picture(grid), (Rows{"X..", "...", "..S"}));
}

// 3 x 3 board, start (0, 0), a reachable colour-1 seat at (2, 2).
TEST(SeatChoice, AStartCellHeldBySomethingElseTurnsThePassengerAway) {
  struct Case {
    const char* what;
    int customer;
    std::vector<BoardSeat> listed;    // the panel's seat list
    std::vector<BoardSeat> unlisted;  // seats on the board not (yet) in the list
    bool claimStart;
  };
  // Each row has a seat of the passenger's colour at (2, 2), so it is the start cell, not a lack
  // of seats, that refuses. In the last row, seat 1 stands one cell right of the start; only a
  // double seat there would reach over it, so this single one must not count as its owner.
  const Case cases[] = {
      {"a single seat of another colour", 1, {Single(8, 1), Single(0, 2)}, {}, false},
      {"a double seat of another colour whose left cell is the start",
       1,
       {Single(8, 1), Double(1, 2)},
       {},
       false},
      {"a static seat of another colour, even for colour 0",
       0,
       {Single(8, 0), Static(0, 2)},
       {},
       false},
      {"a claimed start cell", 1, {Single(8, 1)}, {}, true},
      {"an unlisted seat, with a single seat of the colour beside it",
       1,
       {Single(8, 1), Single(1, 1)},
       {Single(0, 2)},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeatGrid grid(3, 3, 0, 0);
    PlaceSeats(grid, c.listed);
    PlaceSeats(grid, c.unlisted);
    // Claimed directly on the grid, because no listed seat stands on this cell.
    if (c.claimStart) grid.GetMapPoint(0, 0)->State = MapPointState::Stop;
    // Taken after the setup so that the final comparison shows a refusal changes no cell.
    const Rows before = Picture(grid);
    SeatChoice choice;
    EXPECT_FALSE(grid.FindRightPathByCustomerColorNumber(c.customer, c.listed, choice));
    EXPECT_EQ(choice.outcome, SeatChoiceOutcome::RefusedAtStart);
    EXPECT_EQ(choice.seatIndex, std::nullopt);
    EXPECT_TRUE(choice.route.empty());
    EXPECT_EQ(Picture(grid), before);
  }
}

TEST(SeatChoice, ADoubleSeatOfTheColourOnTheStartGivesItsStartHalf) {
  SeatGrid grid(3, 3, 0, 0);
  // Double seat 1 covers (1, 0) and (0, 0). The start half needs 0 steps, and only that half
  // becomes X; the other remains open to a later passenger.
  const std::vector<BoardSeat> seats = {Single(8, 1), Double(1, 1)};
  PlaceSeats(grid, seats);
  SeatChoice choice;
  ASSERT_TRUE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.seatIndex, 1u);
  EXPECT_EQ(choice.route, (Route{{0, 0}}));
  EXPECT_EQ(Picture(grid), (Rows{"XS.", "...", "..S"}));
}

// 3 x 3 board, start (1, 0); seats at (0, 1) and (2, 1) are both two steps away.
TEST(SeatChoice, EqualRoutesGoToTheEarlierSeatInTheList) {
  struct Case {
    const char* what;
    std::vector<BoardSeat> seats;
    Route route;
  };
  // Both list orders are tried, because one alone could also pass if the order in which the search
  // visits neighbours decided the tie.
  const Case cases[] = {
      {"(2, 1) listed first", {Single(5, 1), Single(3, 1)}, {{1, 0}, {1, 1}, {2, 1}}},
      {"(0, 1) listed first", {Single(3, 1), Single(5, 1)}, {{1, 0}, {1, 1}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeatGrid grid(3, 3, 1, 0);
    PlaceSeats(grid, c.seats);
    SeatChoice choice;
    ASSERT_TRUE(grid.FindRightPathByCustomerColorNumber(1, c.seats, choice));
    EXPECT_EQ(choice.seatIndex, 0u);
    EXPECT_EQ(choice.route, c.route);
  }
}

TEST(SeatChoice, ColourZeroTakesStaticSeatsOfAnyColourAndColourZeroSeats) {
  SeatGrid grid(3, 3, 1, 0);
  const std::vector<BoardSeat> seats = {Single(5, 2), Static(3, 2), Single(7, 0)};
  PlaceSeats(grid, seats);
  SeatChoice choice;

  // No seat has colour 3, and a passenger of another colour gets no right to the static seat. The
  // outcome is the same as for seats that exist but cannot be reached.
  EXPECT_FALSE(grid.FindRightPathByCustomerColorNumber(3, seats, choice));
  EXPECT_EQ(choice.outcome, SeatChoiceOutcome::NoSeatReachable);
  EXPECT_EQ(choice.seatIndex, std::nullopt);
  EXPECT_TRUE(choice.route.empty());
  EXPECT_EQ(Picture(grid), (Rows{"...", "S.S", ".S."}));

  // The static seat at (0, 1) and the colour-0 seat at (1, 2) are both two steps away, so list
  // order picks the static one first. The plain colour-2 seat at (2, 1) is never a candidate.
  ASSERT_TRUE(grid.FindRightPathByCustomerColorNumber(0, seats, choice));
  EXPECT_EQ(choice.seatIndex, 1u);
  EXPECT_EQ(choice.route, (Route{{1, 0}, {1, 1}, {0, 1}}));

  ASSERT_TRUE(grid.FindRightPathByCustomerColorNumber(0, seats, choice));
  EXPECT_EQ(choice.seatIndex, 2u);
  EXPECT_EQ(choice.route, (Route{{1, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(Picture(grid), (Rows{"...", "X.S", ".X."}));
}

// 3 x 3 board, start (2, 0); a colour-1 double seat numbered 4 covers (1, 1) and (0, 1).
TEST(SeatChoice, AClaimedCellSendsTheNextPassengerToTheFreeHalfOfADoubleSeat) {
  SeatGrid grid(3, 3, 2, 0);
  const std::vector<BoardSeat> seats = {Double(4, 1)};
  PlaceSeats(grid, seats);
  SeatChoice choice;

  // The seat's own cell (1, 1) is two steps away and its left half three, so the first passenger
  // takes the own cell.
  ASSERT_TRUE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.route, (Route{{2, 0}, {2, 1}, {1, 1}}));
  EXPECT_EQ(Picture(grid), (Rows{"...", "SX.", "..."}));

  // The claimed cell blocks walking too, so the second passenger goes round by the top row and
  // enters the left half from its front, in three steps.
  ASSERT_TRUE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.seatIndex, 0u);
  EXPECT_EQ(choice.route, (Route{{2, 0}, {1, 0}, {0, 0}, {0, 1}}));
  EXPECT_EQ(Picture(grid), (Rows{"...", "XX.", "..."}));

  // Both halves are claimed now, so the seat is still listed but has no cell left to enter.
  EXPECT_FALSE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.outcome, SeatChoiceOutcome::NoSeatReachable);
}

// 3 x 3 board, start (0, 0); a colour-2 double seat numbered 4 walls off the colour-1
// seat at (1, 2), which can then only be reached through the extra column (x = 2).
SeatGrid WalledBoard(const std::vector<BoardSeat>& seats) {
  SeatGrid grid(3, 3, 0, 0);
  PlaceSeats(grid, seats);
  // Locks the column after the seats are placed; every cell with x = 2 becomes Stop, which is
  // neither walked nor entered.
  grid.SetLastColMapPointState(MapPointState::Stop);
  return grid;
}

TEST(SeatChoice, TheLockedExtraColumnIsNotWalkedUntilItOpens) {
  const std::vector<BoardSeat> seats = {Double(4, 2), Single(7, 1)};
  SeatGrid grid = WalledBoard(seats);
  SeatChoice choice;
  EXPECT_FALSE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.outcome, SeatChoiceOutcome::NoSeatReachable);
  // The refused passenger must not change the board, since the same grid is used again once the
  // column opens.
  EXPECT_EQ(Picture(grid), (Rows{"..X", "SSX", ".SX"}));

  // Only the column changes; the double seat still walls off the middle row. The passenger
  // therefore goes down the right side and enters (1, 2) from (2, 2).
  grid.SetLastColMapPointState(MapPointState::Empty);
  ASSERT_TRUE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.seatIndex, 1u);
  EXPECT_EQ(choice.route, (Route{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}}));
  EXPECT_EQ(Picture(grid), (Rows{"...", "SS.", ".X."}));
}

// 4 x 6 board, start (4, 0). After the start, the open list is (4, 1) F 6, (5, 0) F 6,
// (3, 0) F 4; its three-entry sort moves (3, 0) to the front by swapping it with (4, 1),
// which puts (5, 0) ahead of (4, 1). So (5, 0), not (4, 1), becomes the parent of (5, 1),
// and the only way round the seats runs down the right-hand side from there.
TEST(SeatChoice, TheOpenListSortBreaksTiesBetweenEqualScores) {
  SeatGrid grid(4, 6, 4, 0);
  const std::vector<BoardSeat> seats = {Single(0, 1),  Single(2, 2),  Single(6, 2), Single(9, 2),
                                        Single(16, 2), Single(19, 2), Single(20, 2)};
  PlaceSeats(grid, seats);
  // The tie explained above exists only on this exact layout, so a wrong setup stops the test here
  // instead of showing up as a puzzling route.
  ASSERT_EQ(Picture(grid), (Rows{"S.S...", "S..S..", "....S.", ".SS..."}));
  SeatChoice choice;
  ASSERT_TRUE(grid.FindRightPathByCustomerColorNumber(1, seats, choice));
  EXPECT_EQ(choice.route, (Route{{4, 0},
                                 {5, 0},
                                 {5, 1},
                                 {5, 2},
                                 {5, 3},
                                 {4, 3},
                                 {3, 3},
                                 {3, 2},
                                 {2, 2},
                                 {2, 1},
                                 {1, 1},
                                 {1, 0},
                                 {0, 0}}));
}

// Lists the end cell first and the start last, the reverse of a choice's route. The walk stops at
// the first cell without a parent, so a link left on the start from an earlier search would
// lengthen it.
Route ParentChain(const game::MapPoint& end) {
  Route chain;
  for (const game::MapPoint* p = &end; p != nullptr; p = p->Parent) chain.push_back({p->X, p->Y});
  return chain;
}

TEST(SeatChoice, RepeatedSearchesOnAnUnchangedBoardGiveTheSameParentChain) {
  SeatGrid grid = WalledBoard({Double(4, 2), Single(7, 1)});
  grid.SetLastColMapPointState(MapPointState::Empty);
  game::MapPoint& start = *grid.GetMapPoint(0, 0);
  game::MapPoint& seat = *grid.GetMapPoint(1, 2);

  grid.GetShortestPath(start, seat);
  const Route first = ParentChain(seat);
  EXPECT_EQ(first, (Route{{1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}));
  // Counts links, not cells: the six cells of the chain above make five steps.
  EXPECT_EQ(SeatGrid::CalculatePathLength(seat), 5);

  // A search toward another cell rewrites links in between.
  grid.GetShortestPath(start, *grid.GetMapPoint(0, 2));
  grid.GetShortestPath(start, seat);
  EXPECT_EQ(ParentChain(seat), first);

  // A search that starts on its end reaches it without a link.
  grid.GetShortestPath(start, start);
  EXPECT_EQ(start.Parent, nullptr);
  EXPECT_EQ(SeatGrid::CalculatePathLength(start), 0);
}

TEST(SeatChoice, AStopCellIsNeverReached) {
  SeatGrid grid(2, 2, 0, 0);
  grid.GetMapPoint(1, 0)->State = MapPointState::Stop;
  grid.GetShortestPath(*grid.GetMapPoint(0, 0), *grid.GetMapPoint(1, 0));
  // No link on the end cell is how a caller learns that it was not reached; a search that fails
  // reports nothing else here.
  EXPECT_EQ(grid.GetMapPoint(1, 0)->Parent, nullptr);
  // An Empty end is entered like any free cell, from behind as well. The new start (1, 1)
  // was linked to (0, 1) by the search above; the chain must still end at the start.
  grid.GetShortestPath(*grid.GetMapPoint(1, 1), *grid.GetMapPoint(0, 0));
  // With (1, 0) stopped, the way from (1, 1) goes through (0, 1), and its last step runs toward
  // smaller y. That direction is closed for a seat but open here because the cell is Empty.
  EXPECT_EQ(ParentChain(*grid.GetMapPoint(0, 0)), (Route{{0, 0}, {0, 1}, {1, 1}}));
}

}  // namespace
