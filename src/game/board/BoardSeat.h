#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/board/MapPoint.h"

namespace game {

/// What the grid needs to know of one seat of the panel's seat list.
struct BoardSeat {
  int seatNumber = 0;  // the seat's own cell; a double seat also covers the cell to its left
  bool isStatic = false;
  bool isDouble = false;
  int colorNumber = 0;
};

/// True when a passenger of this colour may take the seat: a seat of its own colour, or,
/// for colour 0, also any static seat. The seat choice and the jump offer both use it.
bool IsCandidateSeat(int customerColorNumber, const BoardSeat& seat);

enum class SeatChoiceOutcome {
  Chosen,           // a seat cell was chosen and claimed
  RefusedAtStart,   // the start cell is blocked or holds a seat of another colour
  NoSeatReachable,  // no candidate cell can be reached from the start cell
};

/// The answer of SeatGrid::FindRightPathByCustomerColorNumber. Reusable between calls:
/// every call overwrites all fields (the route keeps its buffer).
struct SeatChoice {
  SeatChoiceOutcome outcome = SeatChoiceOutcome::NoSeatReachable;
  std::optional<std::size_t> seatIndex;  // index of the chosen seat in the seat list given
  std::vector<GridCell> route;           // start cell first, chosen cell last; empty unless Chosen
};

}  // namespace game
