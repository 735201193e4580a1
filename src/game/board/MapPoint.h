#pragma once

#include <cstdint>

namespace game {

/// The state of one cell of the seat grid.
enum class MapPointState : std::int32_t {
  Empty = 0,  // free floor: passengers walk through it
  Seat = 1,   // holds (part of) a seat that no passenger has claimed
  Stop = 2,   // blocked: a cell of the locked extra column, or a claimed seat cell
};

/// One cell of the seat grid, owned by its SeatGrid for the grid's whole life.
/// The search fields (F, G, H, Parent) belong to the last search that discovered the cell.
class MapPoint {
 public:
  std::int32_t F = 0;          // search score: H + G of the discovering cell + 1
  std::int32_t G = 0;          // never written by the search, so always 0
  std::int32_t H = 0;          // Manhattan distance to the end cell of the discovering search
  std::int32_t X = 0;          // column, 0 .. Col - 1
  std::int32_t Y = 0;          // row, 0 .. Row - 1 (row 0 is the front of the bus)
  MapPoint* Parent = nullptr;  // the cell that discovered this one, toward the search start
  MapPointState State = MapPointState::Empty;
};

/// A cell position on the grid (column x, row y).
struct GridCell {
  int x = 0;
  int y = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

}  // namespace game
