#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "game/board/BoardSeat.h"
#include "game/board/SeatGrid.h"
#include "platform/core/Math.h"

namespace game {

/// Cell spacing of the shipped bus templates: columns run toward -X every 1.2146 world
/// units, rows toward -Z every 1.25. Route lengths depend only on these differences, so a
/// tool can run the queue pass on a bare grid with CellOffset as its cell-to-point map.
inline constexpr float kSeatCellSpacingX = 1.2146f;
inline constexpr float kSeatCellSpacingZ = 1.25f;

/// Where a level shows the seat panel in the world.
inline const platform::Vec3 kSeatPanelPosition{-0.701f, 0.0f, 0.0f};

/// The centre of a cell relative to the centre of cell (0, 0), in world units.
inline platform::Vec3 CellOffset(GridCell cell) {
  return {-static_cast<float>(cell.x) * kSeatCellSpacingX, 0.0f,
          -static_cast<float>(cell.y) * kSeatCellSpacingZ};
}

/// The sum of the straight distances between consecutive points (0 for fewer than two).
inline float RouteLength(std::span<const platform::Vec3> path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

/// One passenger sent to a seat by a board-change pass.
struct QueueSend {
  int queue = 1;                     // 1 or 2: whose front passenger leaves
  std::size_t seatIndex = 0;         // the chosen seat, an index into the pass's seat list
  std::vector<GridCell> route;       // start cell first, the claimed seat cell last
  std::vector<platform::Vec3> path;  // the route as world points, one per cell
  float length = 0.0f;               // RouteLength(path)
};

/// What one board-change pass decided. Reusable: each pass overwrites it.
struct QueuePassResult {
  std::vector<QueueSend> sends;       // in leaving order: queue 1's passengers, then queue 2's
  std::optional<std::size_t> holder;  // the send whose passenger carries the completion callback
};

/// The pass that follows every board change. The front passenger of queue 1 asks the grid
/// for a seat of its colour, again and again while one is found (each success claims its
/// cell); then the same for queue 2, even when queue 1 stopped early. Of all passengers
/// sent, the one with the longest route carries the completion callback (strictly longer
/// wins, so a tie stays with the earlier one).
///
/// queue1 / queue2 are the colours of the waiting passengers, front first; seats is the
/// panel's seat list in order; cellToPoint maps a GridCell to its world point
/// (platform::Vec3). The grid keeps the claims; the caller then sends the passengers.
template <typename CellToPoint>
void RunQueuePass(SeatGrid& grid, std::span<const BoardSeat> seats, std::span<const int> queue1,
                  std::span<const int> queue2, CellToPoint&& cellToPoint, QueuePassResult& result) {
  result.sends.clear();
  result.holder.reset();
  float longest = -10000.0f;
  SeatChoice choice;
  const auto runQueue = [&](int queueNumber, std::span<const int> colours) {
    for (const int colour : colours) {
      if (!grid.FindRightPathByCustomerColorNumber(colour, seats, choice) || !choice.seatIndex)
        return;
      QueueSend& send = result.sends.emplace_back();
      send.queue = queueNumber;
      send.seatIndex = *choice.seatIndex;
      send.route = choice.route;
      send.path.reserve(send.route.size());
      for (const GridCell& cell : send.route) send.path.push_back(cellToPoint(cell));
      send.length = RouteLength(send.path);
      if (send.length > longest) {
        longest = send.length;
        result.holder = result.sends.size() - 1;
      }
    }
  };
  runQueue(1, queue1);
  runQueue(2, queue2);
}

}  // namespace game
