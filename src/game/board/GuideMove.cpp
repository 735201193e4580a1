#include "game/board/GuideMove.h"

#include <deque>
#include <tuple>

namespace game {
namespace {

/// A copy of the live board's cell states that trial moves can change and undo.
class TrialBoard {
 public:
  explicit TrialBoard(const SeatGrid& live)
      : m_Live(live), m_Grid(live.Row(), live.Col(), live.StartCell().x, live.StartCell().y) {}

  SeatGrid& Reset() {
    for (int y = 0; y < m_Live.Row(); ++y)
      for (int x = 0; x < m_Live.Col(); ++x)
        m_Grid.GetMapPoint(x, y)->State = m_Live.GetState(x, y);
    return m_Grid;
  }

 private:
  const SeatGrid& m_Live;
  SeatGrid m_Grid;
};

/// True when the seat, taken off its own slot, could stand on slot `to`: the slot has
/// cells for it and each of them is free floor or one of the seat's own cells.
bool CanStand(const SeatGrid& grid, const BoardSeat& seat, int to) {
  const GridCell own = grid.GetXYBySeatNumber(seat.seatNumber);
  const GridCell cell = grid.GetXYBySeatNumber(to);
  if (to < 0 || !grid.IsInside(cell.x, cell.y) || (seat.isDouble && cell.x < 1)) return false;
  const int count = seat.isDouble ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    const GridCell c{cell.x - i, cell.y};
    const bool isOwn = c.y == own.y && (c.x == own.x || (seat.isDouble && c.x == own.x - 1));
    if (!isOwn && grid.GetState(c.x, c.y) != MapPointState::Empty) return false;
  }
  return true;
}

/// For every slot, the slot the seat comes from on a shortest drag over free cells from
/// its own slot (-1: not reachable; its own slot points to itself).
std::vector<int> DragReach(const SeatGrid& grid, const BoardSeat& seat) {
  const int slots = grid.Row() * grid.Col();
  std::vector<int> from(static_cast<std::size_t>(slots), -1);
  if (seat.seatNumber < 0 || seat.seatNumber >= slots) return from;
  std::deque<int> open{seat.seatNumber};
  from[static_cast<std::size_t>(seat.seatNumber)] = seat.seatNumber;
  while (!open.empty()) {
    const int at = open.front();
    open.pop_front();
    const GridCell cell = grid.GetXYBySeatNumber(at);
    const GridCell steps[] = {
        {cell.x + 1, cell.y}, {cell.x - 1, cell.y}, {cell.x, cell.y + 1}, {cell.x, cell.y - 1}};
    for (const GridCell& next : steps) {
      if (!grid.IsInside(next.x, next.y)) continue;
      const int number = grid.GetSeatNumberByXY(next.x, next.y);
      if (from[static_cast<std::size_t>(number)] >= 0 || !CanStand(grid, seat, number)) continue;
      from[static_cast<std::size_t>(number)] = at;
      open.push_back(number);
    }
  }
  return from;
}

/// The number of one-cell steps of the shortest drag to `to`.
std::size_t DragSteps(const std::vector<int>& from, int origin, int to) {
  std::size_t steps = 0;
  for (int at = to; at != origin; at = from[static_cast<std::size_t>(at)]) ++steps;
  return steps;
}

/// The drag from the seat's slot to `to` as its turning slots, both ends included.
std::vector<int> DragPath(const SeatGrid& grid, const std::vector<int>& from, int origin, int to) {
  std::vector<int> cells{to};
  while (cells.back() != origin) cells.push_back(from[static_cast<std::size_t>(cells.back())]);
  std::vector<int> turns;
  for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
    if (turns.size() >= 2) {
      const GridCell a = grid.GetXYBySeatNumber(turns[turns.size() - 2]);
      const GridCell b = grid.GetXYBySeatNumber(turns.back());
      const GridCell c = grid.GetXYBySeatNumber(*it);
      if ((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y)) turns.pop_back();
    }
    turns.push_back(*it);
  }
  return turns;
}

}  // namespace

std::optional<GuideMove> FindGuideMove(const SeatGrid& grid, std::span<const BoardSeat> seats,
                                       std::optional<int> frontColour1,
                                       std::optional<int> frontColour2) {
  if (grid.Row() < 1 || grid.Col() < 1 || (!frontColour1 && !frontColour2)) return std::nullopt;
  TrialBoard trial(grid);
  std::vector<BoardSeat> moved(seats.begin(), seats.end());
  SeatChoice choice;
  std::optional<GuideMove> best;
  // Lower is better: a drop on the entrance cell (it seats one passenger and shuts the door
  // on the rest), the shorter drag, not the passenger's own seat, the shorter walk; then
  // seat and slot order, which the loop order gives.
  using Rank = std::tuple<int, std::size_t, int, std::size_t>;
  Rank bestRank{};
  const GridCell start = grid.StartCell();
  const int entrance = grid.GetSeatNumberByXY(start.x, start.y);
  const int slots = grid.Row() * grid.Col();

  for (std::size_t i = 0; i < seats.size(); ++i) {
    const BoardSeat& seat = seats[i];
    if (seat.isStatic) continue;
    const std::vector<int> reach = DragReach(grid, seat);
    for (int to = 0; to < slots; ++to) {
      if (to == seat.seatNumber || reach[static_cast<std::size_t>(to)] < 0) continue;
      SeatGrid& board = trial.Reset();
      if (!board.ChangeSeatCells(seat.seatNumber, to, seat.isDouble)) continue;
      moved[i].seatNumber = to;
      for (const auto& [queue, colour] : {std::pair{1, frontColour1}, std::pair{2, frontColour2}}) {
        if (!colour) continue;
        if (!board.FindRightPathByCustomerColorNumber(*colour, moved, choice) || !choice.seatIndex)
          continue;
        const Rank rank{to == entrance ? 1 : 0, DragSteps(reach, seat.seatNumber, to),
                        *choice.seatIndex == i ? 0 : 1, choice.route.size()};
        if (!best || rank < bestRank) {
          best = GuideMove{i,
                           seat.seatNumber,
                           to,
                           queue,
                           *choice.seatIndex,
                           choice.route,
                           DragPath(grid, reach, seat.seatNumber, to)};
          bestRank = rank;
        }
        break;  // the search claimed a cell: queue 2 would not see the same board
      }
      moved[i].seatNumber = seat.seatNumber;
    }
  }
  return best;
}

std::vector<GridCell> GuideMoveCells(const SeatGrid& grid, std::span<const BoardSeat> seats,
                                     const GuideMove& move) {
  std::vector<GridCell> cells = move.route;
  const bool isDouble = move.seatIndex < seats.size() && seats[move.seatIndex].isDouble;
  for (const int number : {move.fromSeatNumber, move.toSeatNumber}) {
    const GridCell own = grid.GetXYBySeatNumber(number);
    cells.push_back(own);
    if (isDouble) cells.push_back({own.x - 1, own.y});
  }
  return cells;
}

}  // namespace game
