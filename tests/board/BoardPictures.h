#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/board/SeatGrid.h"

namespace game {
inline void PrintTo(const GridCell& cell, std::ostream* out) {
  *out << "(" << cell.x << ", " << cell.y << ")";
}
}  // namespace game

namespace board_test {

/// The grid's cell states, one string per row from the front (row 0): '.' Empty,
/// 'S' Seat, 'X' Stop; column 0 first.
inline std::vector<std::string> Picture(const game::SeatGrid& grid) {
  std::vector<std::string> rows;
  for (int y = 0; y < grid.Row(); ++y) {
    std::string row;
    for (int x = 0; x < grid.Col(); ++x) {
      switch (grid.GetState(x, y)) {
        case game::MapPointState::Empty:
          row += '.';
          break;
        case game::MapPointState::Seat:
          row += 'S';
          break;
        case game::MapPointState::Stop:
          row += 'X';
          break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

/// Marks every seat's cells Seat, as the panel does when it spawns a level's seats.
inline void PlaceSeats(game::SeatGrid& grid, const std::vector<game::BoardSeat>& seats) {
  for (const game::BoardSeat& seat : seats) {
    grid.SetMapState(seat.seatNumber, seat.isDouble, game::MapPointState::Seat);
  }
}

}  // namespace board_test
