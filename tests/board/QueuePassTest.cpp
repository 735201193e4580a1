// The board-change pass of the passenger queues, run on a bare grid.
#include <gtest/gtest.h>

#include <vector>

#include "game/board/QueuePass.h"

namespace game {
namespace {

using platform::Vec3;

/// Unit cell spacing, so that a route's length is its number of steps.
Vec3 UnitPoint(GridCell cell) {
  // Grid y becomes world z and the height stays 0, so a step along either axis adds exactly 1.
  return Vec3(static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y));
}

/// An open board of 7 rows x 4 columns entered at (0, 0), with seats placed by cell.
struct Board {
  SeatGrid grid{7, 4, 0, 0};
  std::vector<BoardSeat> seats;

  // A seat has to be entered twice: the list makes it a candidate for its colour, and the grid
  // makes its cell block walkers and accept its passenger. The order of calls sets the index that
  // a send reports as seatIndex.
  void Place(GridCell cell, int colour, bool isDouble = false) {
    const int number = grid.GetSeatNumberByXY(cell.x, cell.y);
    seats.push_back({number, false, isDouble, colour});
    grid.SetMapState(number, isDouble, MapPointState::Seat);
  }
  // The pass works on this board's own grid, so cells claimed by one call are still claimed in the
  // next.
  QueuePassResult Pass(const std::vector<int>& queue1, const std::vector<int>& queue2) {
    QueuePassResult result;
    RunQueuePass(grid, seats, queue1, queue2, UnitPoint, result);
    return result;
  }
};

TEST(QueuePass, AFrontPassengerWithNoSeatStopsOnlyItsOwnQueue) {
  Board board;
  board.Place({0, 3}, 1);
  board.Place({2, 2}, 2);
  // Queue 1's front wants colour 3, which no seat has; the one behind it (colour 1) waits too.
  const QueuePassResult pass = board.Pass({3, 1}, {2, 1});

  ASSERT_EQ(pass.sends.size(), 2u);
  // Both sends come from queue 2: its front takes the colour-2 seat at index 1, then the next one
  // takes the colour-1 seat at index 0. Queue 1's second passenger also wanted that seat but may
  // not overtake its blocked front.
  EXPECT_EQ(pass.sends[0].queue, 2);
  EXPECT_EQ(pass.sends[0].seatIndex, 1u);
  EXPECT_EQ(pass.sends[1].queue, 2);
  EXPECT_EQ(pass.sends[1].seatIndex, 0u);
  EXPECT_EQ(board.grid.GetState(2, 2), MapPointState::Stop);
  EXPECT_EQ(board.grid.GetState(0, 3), MapPointState::Stop);
}

TEST(QueuePass, SeatsFreedForThreePassengersSendAllThreeFrontFirstAndClaimTheirCells) {
  Board board;
  // From the entrance at (0, 0) these seats are 2, 2 and 3 steps away, so the first two tie and
  // the third comes last.
  board.Place({0, 2}, 1);
  board.Place({1, 1}, 1);
  board.Place({3, 0}, 1);
  const QueuePassResult pass = board.Pass({1, 1, 1, 2}, {});

  ASSERT_EQ(pass.sends.size(), 3u) << "the fourth passenger (colour 2) finds no seat and waits";
  for (const QueueSend& send : pass.sends) {
    EXPECT_EQ(send.queue, 1);
    ASSERT_FALSE(send.route.empty());
    EXPECT_EQ(send.route.front(), (GridCell{0, 0}));
    EXPECT_EQ(send.path.size(), send.route.size());
    EXPECT_FLOAT_EQ(send.length, RouteLength(send.path));
  }
  // Nearest first, the earlier seat on a tie; each success claims its cell, so the next
  // passenger takes the next seat.
  EXPECT_EQ(pass.sends[0].route.back(), (GridCell{0, 2}));
  EXPECT_EQ(pass.sends[1].route.back(), (GridCell{1, 1}));
  EXPECT_EQ(pass.sends[2].route.back(), (GridCell{3, 0}));
  // All three colour-1 cells are now Stop, and a Stop cell cannot be entered, so the same colour
  // finds nothing although the seats are still listed.
  EXPECT_EQ(board.Pass({1}, {}).sends.size(), 0u)
      << "a second pass on the same board hands out nothing";
}

// One row of the table below; holder is an index into the sends, where queue 1's passenger comes
// first and queue 2's second.
struct HolderCase {
  const char* name;
  GridCell firstSeat;
  GridCell secondSeat;
  float firstLength;
  float secondLength;
  std::size_t holder;
};

class QueuePassHolder : public testing::TestWithParam<HolderCase> {};

TEST_P(QueuePassHolder, TheLongestRouteCarriesTheCallbackAndATieStaysWithTheEarlier) {
  const HolderCase& c = GetParam();
  Board board;
  board.Place(c.firstSeat, 1);
  board.Place(c.secondSeat, 2);
  const QueuePassResult pass = board.Pass({1}, {2});

  ASSERT_EQ(pass.sends.size(), 2u);
  EXPECT_FLOAT_EQ(pass.sends[0].length, c.firstLength);
  EXPECT_FLOAT_EQ(pass.sends[1].length, c.secondLength);
  // Only a strictly longer route takes the callback over: 6 after 4 moves it to index 1, while 5
  // after 5 and 4 after 6 leave it at 0.
  ASSERT_TRUE(pass.holder.has_value());
  EXPECT_EQ(*pass.holder, c.holder);
}

INSTANTIATE_TEST_SUITE_P(Routes, QueuePassHolder,
                         testing::Values(HolderCase{"FourThenSix", {0, 4}, {1, 5}, 4.0f, 6.0f, 1},
                                         HolderCase{"FiveAndFive", {0, 5}, {1, 4}, 5.0f, 5.0f, 0},
                                         HolderCase{"SixThenFour", {1, 5}, {0, 4}, 6.0f, 4.0f, 0}),
                         [](const testing::TestParamInfo<HolderCase>& param) {
                           // GoogleTest appends this to the test name, so each row needs its own
                           // name made of letters and digits.
                           return std::string(param.param.name);
                         });

TEST(QueuePass, APassengerWhoseSeatStandsOnTheEntranceGetsAOnePointRouteAndTheCallback) {
  Board board;
  board.Place({0, 0}, 4);
  const QueuePassResult pass = board.Pass({4}, {});

  ASSERT_EQ(pass.sends.size(), 1u);
  EXPECT_EQ(pass.sends[0].route, (std::vector<GridCell>{{0, 0}}));
  // A single point has no steps, hence length 0. The holder must still be set, so the choice of
  // the longest route cannot demand a length above 0.
  EXPECT_FLOAT_EQ(pass.sends[0].length, 0.0f);
  EXPECT_EQ(pass.holder, std::optional<std::size_t>(0));
}

TEST(QueuePass, NoSendMeansNoHolder) {
  Board board;
  board.Place({2, 3}, 1);
  const QueuePassResult pass = board.Pass({2}, {3});
  EXPECT_TRUE(pass.sends.empty());
  EXPECT_FALSE(pass.holder.has_value());
  // A pass that sends nobody must leave the cell as a seat, or a later passenger of colour 1 could
  // not take it.
  EXPECT_EQ(board.grid.GetState(2, 3), MapPointState::Seat);
}

TEST(QueuePass, RouteLengthsOnTheShippedSpacingCountColumnsAndRowsApart) {
  // The path takes one step along x and one along z, so mixing up the two spacings or counting
  // points instead of steps would change the sum.
  const std::vector<Vec3> path{CellOffset({0, 0}), CellOffset({1, 0}), CellOffset({1, 1})};
  EXPECT_FLOAT_EQ(RouteLength(path), kSeatCellSpacingX + kSeatCellSpacingZ);
  EXPECT_FLOAT_EQ(RouteLength(std::vector<Vec3>{CellOffset({2, 3})}), 0.0f);
}

}  // namespace
}  // namespace game
