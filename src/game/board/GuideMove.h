#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "game/board/BoardSeat.h"
#include "game/board/SeatGrid.h"

namespace game {

/// One seat move that lets a waiting front passenger walk to a seat: what the guiding
/// hand shows.
struct GuideMove {
  std::size_t seatIndex = 0;       // the seat to drag, an index into the seat list given
  int fromSeatNumber = 0;          // where it stands now
  int toSeatNumber = 0;            // the slot to drop it on
  int queue = 1;                   // whose front passenger the move seats (1 or 2)
  std::size_t takenSeatIndex = 0;  // the seat that passenger then walks to
  std::vector<GridCell> route;     // that walk, start cell first
  /// The way the seat is dragged: the slots where it turns, from its own slot to the drop
  /// slot (both included), each step between them over free cells.
  std::vector<int> dragPath;
};

/// Finds a single drop of a movable seat after which the front passenger of queue 1 (or
/// else of queue 2) can reach a seat of its colour, on the board as it stands now. Only
/// slots the seat can be dragged to count: along rows and columns over free cells, since
/// seats do not pass through one another. A drop on the entrance cell comes last; before
/// it the shorter drag, then moves that carry the passenger's own seat to where it can be
/// reached, then the shorter walk, then the earlier seat and the lower slot. No cell of `grid`
/// changes (the trials run on a copy). None when no single move seats either front passenger.
std::optional<GuideMove> FindGuideMove(const SeatGrid& grid, std::span<const BoardSeat> seats,
                                       std::optional<int> frontColour1,
                                       std::optional<int> frontColour2);

/// The cells a guide move needs left visible: the seat's cells where it stands, the
/// slot's cells and the passenger's walk.
std::vector<GridCell> GuideMoveCells(const SeatGrid& grid, std::span<const BoardSeat> seats,
                                     const GuideMove& move);

}  // namespace game
