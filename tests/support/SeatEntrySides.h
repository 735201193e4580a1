#pragma once

// From which neighbouring cells a passenger can sit down on a seat, asked of the game's
// own seat choice rather than restated: a lone seat in the middle of a 3 x 3 grid, the
// passenger entering on one of its four neighbours with every other cell blocked, so the
// only way in is the single step from that neighbour onto the seat.

#include <vector>

#include "game/board/SeatGrid.h"

namespace test_support {

/// One step on the grid (dx columns, dy rows).
struct GridStep {
  int dx = 0;
  int dy = 0;
};

struct SeatEntrySides {
  std::vector<GridStep> entry;    // the sides a passenger sits down from
  std::vector<GridStep> refused;  // the sides no route can use
};

inline SeatEntrySides AskSeatEntrySides() {
  constexpr GridStep kSides[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  constexpr int kColour = 1;
  SeatEntrySides sides;
  for (const GridStep side : kSides) {
    game::SeatGrid grid(3, 3, 1 + side.dx, 1 + side.dy);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) grid.GetMapPoint(x, y)->State = game::MapPointState::Stop;
    grid.GetMapPoint(1 + side.dx, 1 + side.dy)->State = game::MapPointState::Empty;
    const game::BoardSeat seat{grid.GetSeatNumberByXY(1, 1), false, false, kColour};
    grid.SetMapState(seat.seatNumber, false, game::MapPointState::Seat);
    game::SeatChoice choice;
    const bool seated = grid.FindRightPathByCustomerColorNumber(
        kColour, std::vector<game::BoardSeat>{seat}, choice);
    (seated ? sides.entry : sides.refused).push_back(side);
  }
  return sides;
}

}  // namespace test_support
