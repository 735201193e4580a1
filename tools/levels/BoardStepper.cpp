/*
 * Moves a level state forward one action at a time and answers what is possible from it. The
 * constructor turns the level and geometry into cell masks and per-queue tables that later calls
 * only read. Drags and walks share one breadth-first flood over those masks, while the board pass
 * and the jump write the state into the shared grid and let it choose the cells. Those calls
 * overwrite the grid, so each reloads it before reading. A seat's slot is its own cell, a double
 * also covers the cell to the left, and claim bits 1 and 2 stand for those two cells in that
 * order.
 */
#include "levels/BoardStepper.h"

#include <algorithm>
#include <bit>

namespace game::levels {
namespace {

// Indices into a cell's neighbour list. Flood tries neighbours in this order, so it also settles
// which of several equally short paths a drag reports.
constexpr int kAbove = 0;
constexpr int kBelow = 1;
constexpr int kRight = 2;
constexpr int kLeft = 3;

template <typename Visit>
void ForEachBit(CellMask mask, Visit&& visit) {
  while (mask != 0) {
    visit(std::countr_zero(mask));
    mask &= mask - 1;
  }
}

}  // namespace

BoardStepper::BoardStepper(const SolverLevel& level, const BusGeometry& geometry)
    : m_Level(level),
      m_Geometry(geometry),
      m_Grid(level.row, level.col, level.start.x, level.start.y) {
  const int cells = level.Cells();
  // A board of 64 cells would need a bit one past the end of the mask, so it takes all ones
  // instead. A 12-cell board gets bits 0 to 11.
  m_Board = cells >= 64 ? ~CellMask{0} : CellBit(cells) - 1;
  m_Neighbours.resize(static_cast<std::size_t>(cells));
  for (int cell = 0; cell < cells; ++cell) {
    const int x = cell % level.col;
    const int y = cell / level.col;
    auto& around = m_Neighbours[static_cast<std::size_t>(cell)];
    // Cells are numbered row by row: on a 3-row, 4-column board, cell 5 has neighbours 1, 9, 6 and
    // 4. The -1 at an edge keeps a step from wrapping into the next or previous row.
    around[kAbove] = y > 0 ? cell - level.col : -1;
    around[kBelow] = y < level.row - 1 ? cell + level.col : -1;
    around[kRight] = x < level.col - 1 ? cell + 1 : -1;
    around[kLeft] = x > 0 ? cell - 1 : -1;
    if (x == level.col - 1) m_LastColumn |= CellBit(cell);
    for (int isDouble = 0; isDouble < 2; ++isDouble) {
      // A double in column 0 would have its left half at the end of the row above, so such slots
      // never enter the double masks.
      if (isDouble == 1 && x == 0) continue;
      for (int open = 0; open < 2; ++open) {
        // The bounds test is done here once per slot, which leaves Slide with a single bit test
        // per step.
        if (geometry.SlotInsideBounds(cell, isDouble == 1, open == 1))
          m_Allowed[static_cast<std::size_t>(isDouble)][static_cast<std::size_t>(open)] |=
              CellBit(cell);
      }
    }
  }
  m_Seats = level.seats;
  const auto waiting = [](const std::vector<int>& queue) {
    std::vector<std::uint64_t> masks(queue.size() + 1, 0);
    // Filled from the back, so entry k holds the colours of passengers k and later, and the extra
    // last entry is 0 for a finished queue. The queue {2, 5, 2} gives 36, 36, 4, 0.
    for (std::size_t k = queue.size(); k-- > 0;) {
      const int colour = queue[k];
      // A colour the mask cannot hold keeps every seat in play.
      masks[k] = masks[k + 1] |
                 (colour >= 0 && colour < 64 ? std::uint64_t{1} << colour : ~std::uint64_t{0});
    }
    return masks;
  };
  m_Waiting1 = waiting(level.queue1);
  m_Waiting2 = waiting(level.queue2);
  // The loops run to the queue sizes inclusive, and their order fixes the index Canonicalize uses.
  // With 3 passengers in queue 2, boarded counts 2 and 1 land at 2 * 4 + 1 = 9.
  for (std::size_t boarded1 = 0; boarded1 <= level.queue1.size(); ++boarded1) {
    for (std::size_t boarded2 = 0; boarded2 <= level.queue2.size(); ++boarded2) {
      const std::uint64_t waitingColours = m_Waiting1[boarded1] | m_Waiting2[boarded2];
      const auto wanted = [&](int colour) {
        // Colours outside the mask count as wanted, which also keeps the shift within its legal
        // range.
        return colour >= 0 && colour < 64 ? (waitingColours >> colour & 1) != 0 : true;
      };
      Obstacles& obstacles = m_Obstacles.emplace_back();
      for (std::size_t i = 0; i < level.seats.size(); ++i) {
        const BoardSeat& seat = level.seats[i];
        // A static seat also stays in play while colour 0 waits, whatever its own colour. The
        // seats left over are split by kind, because only movable seats of equal size can trade
        // slots.
        if (wanted(seat.colorNumber) || (seat.isStatic && wanted(0))) continue;
        (seat.isStatic   ? obstacles.fixed
         : seat.isDouble ? obstacles.doubles
                         : obstacles.singles)
            .push_back(static_cast<int>(i));
      }
    }
  }
}

int BoardStepper::SeatNumbered(const SolverState& state, int slot) const {
  for (std::size_t i = 0; i < m_Level.seats.size(); ++i)
    if (state.slot[i] == slot) return static_cast<int>(i);
  return -1;
}

// Rewrites the state in place. If obstacle singles 3 and 5 stand on slots 9 and 4, they end up on
// 4 and 9. Afterwards an index may mean a different physical seat, so seat indices taken before
// the call must not be used with the new state.
void BoardStepper::Canonicalize(SolverState& state) const {
  const Obstacles& obstacles =
      m_Obstacles[static_cast<std::size_t>(state.boarded1) * (m_Level.queue2.size() + 1) +
                  state.boarded2];
  // Static seats lose their claims but keep their slots.
  for (const int seat : obstacles.fixed) state.claims[static_cast<std::size_t>(seat)] = 0;
  const auto sortSlots = [&](const std::vector<int>& seats) {
    // Claims are cleared before the early return, so a lone obstacle is normalised too.
    for (const int seat : seats) state.claims[static_cast<std::size_t>(seat)] = 0;
    const std::size_t count = seats.size();
    if (count < 2) return;
    std::array<std::uint8_t, kMaxSeats> slots{};
    for (std::size_t k = 0; k < count; ++k)
      slots[k] = state.slot[static_cast<std::size_t>(seats[k])];
    // Insertion sort: a handful of seats.
    for (std::size_t k = 1; k < count; ++k) {
      const std::uint8_t value = slots[k];
      std::size_t j = k;
      for (; j > 0 && slots[j - 1] > value; --j) slots[j] = slots[j - 1];
      slots[j] = value;
    }
    for (std::size_t k = 0; k < count; ++k)
      state.slot[static_cast<std::size_t>(seats[k])] = slots[k];
  };
  sortSlots(obstacles.singles);
  sortSlots(obstacles.doubles);
}

// A double on slot 6 covers cells 6 and 5. The slot of a double must not lie in column 0, where
// slot - 1 is not its neighbour.
CellMask BoardStepper::Footprint(int slot, bool isDouble) const {
  return CellBit(slot) | (isDouble ? CellBit(slot - 1) : 0);
}

CellMask BoardStepper::Occupied(const SolverState& state) const {
  CellMask occupied = 0;
  for (std::size_t i = 0; i < m_Level.seats.size(); ++i)
    occupied |= Footprint(state.slot[i], m_Level.seats[i].isDouble);
  return occupied;
}

// A cell is marked seen as it is queued, so it enters the queue at most once and kMaxCells entries
// are enough. The start is never passed to enters, and its parent entry is left untouched.
template <typename Enters>
CellMask BoardStepper::Flood(int from, Enters&& enters, std::array<int, kMaxCells>* parent) const {
  CellMask seen = CellBit(from);
  std::array<int, kMaxCells> queue{};
  int head = 0;
  int tail = 0;
  queue[static_cast<std::size_t>(tail++)] = from;
  while (head < tail) {
    const int cell = queue[static_cast<std::size_t>(head++)];
    for (const int next : m_Neighbours[static_cast<std::size_t>(cell)]) {
      if (next < 0 || (seen & CellBit(next)) != 0 || !enters(next)) continue;
      seen |= CellBit(next);
      if (parent) (*parent)[static_cast<std::size_t>(next)] = cell;
      queue[static_cast<std::size_t>(tail++)] = next;
    }
  }
  return seen;
}

CellMask BoardStepper::Slide(const SolverState& state, int seat,
                             std::array<int, kMaxCells>* parent) const {
  const BoardSeat& kind = m_Level.seats[static_cast<std::size_t>(seat)];
  const int from = state.slot[static_cast<std::size_t>(seat)];
  // The seat's own cells count as free, or a double could not shift by one: moving from slot 6 to
  // 7 needs cells 6 and 7, and it already holds 6.
  CellMask free = (m_Board & ~Occupied(state)) | Footprint(from, kind.isDouble);
  if (!state.extraOpen) free &= ~m_LastColumn;
  const CellMask allowed = m_Allowed[kind.isDouble ? 1 : 0][state.extraOpen ? 1 : 0];
  const auto fits = [&](int slot) {
    // The allowed test comes first and shuts out doubles in column 0, so Footprint is not asked
    // for a left half that does not exist.
    return (allowed & CellBit(slot)) != 0 && (Footprint(slot, kind.isDouble) & ~free) == 0;
  };
  return Flood(from, fits, parent);
}

std::vector<int> BoardStepper::SlotPath(const SolverState& state, int seat, int toSlot) const {
  std::vector<int> path;
  if (m_Level.seats[static_cast<std::size_t>(seat)].isStatic) return path;
  const int from = state.slot[static_cast<std::size_t>(seat)];
  std::array<int, kMaxCells> parent{};
  // Slide fills parent only for slots it reached, so an unreachable target has to leave here; the
  // walk back below would otherwise follow unset entries.
  if (toSlot == from || (Slide(state, seat, &parent) & CellBit(toSlot)) == 0) return path;
  for (int slot = toSlot; slot != from; slot = parent[static_cast<std::size_t>(slot)])
    path.push_back(slot);
  path.push_back(from);
  std::reverse(path.begin(), path.end());
  return path;
}

CellMask BoardStepper::ReachableSlots(const SolverState& state, int seat) const {
  if (m_Level.seats[static_cast<std::size_t>(seat)].isStatic) return 0;
  return Slide(state, seat) & ~CellBit(state.slot[static_cast<std::size_t>(seat)]);
}

// Nothing is checked here: toSlot has to come from ReachableSlots for the same state, or seats
// could overlap. Claims are stored per seat, so they need no update.
void BoardStepper::MoveSeat(SolverState& state, int seat, int toSlot) {
  state.slot[static_cast<std::size_t>(seat)] = static_cast<std::uint8_t>(toSlot);
}

int BoardStepper::SeatOn(const SolverState& state, int cell) const {
  for (std::size_t i = 0; i < m_Level.seats.size(); ++i) {
    if ((Footprint(state.slot[i], m_Level.seats[i].isDouble) & CellBit(cell)) != 0)
      return static_cast<int>(i);
  }
  return -1;
}

CellMask BoardStepper::WalkRegion(const SolverState& state, CellMask occupied) const {
  // The start cell is expanded whatever it holds; from there only free floor is walked.
  CellMask floor = m_Board & ~occupied;
  if (!state.extraOpen) floor &= ~m_LastColumn;
  return Flood(m_Level.StartCell(), [&](int cell) { return (floor & CellBit(cell)) != 0; });
}

// Works in two stages: the start cell must not stop the passenger, then some unclaimed half of a
// candidate seat must touch the walked region. Both masks must come from this same state.
bool BoardStepper::FrontCanSitFor(int colour, const SolverState& state, CellMask occupied,
                                  CellMask region) const {
  const int start = m_Level.StartCell();
  if ((occupied & CellBit(start)) != 0) {
    // The occupied bit is set, so some seat covers the start and the owner cannot be -1.
    const int owner = SeatOn(state, start);
    const auto ownerIndex = static_cast<std::size_t>(owner);
    const int ownCell = state.slot[ownerIndex];
    const int claimBit = start == ownCell ? 1 : 2;
    if ((state.claims[ownerIndex] & claimBit) != 0) return false;  // a claimed start cell is Stop
    // A seat of another colour on the start cell holds the passenger back, even if other seats
    // could be reached.
    if (m_Level.seats[ownerIndex].colorNumber != colour) return false;
  } else if (!state.extraOpen && (m_LastColumn & CellBit(start)) != 0) {
    return false;  // the start cell lies in the locked column
  }
  for (std::size_t i = 0; i < m_Level.seats.size(); ++i) {
    const BoardSeat& seat = m_Level.seats[i];
    if (!IsCandidateSeat(colour, seat)) continue;
    const int own = state.slot[i];
    const int cells[2] = {own, own - 1};
    // k is both the half being tried and its claim bit: 0 for the own cell, 1 for the left half of
    // a double.
    for (int k = 0; k < (seat.isDouble ? 2 : 1); ++k) {
      if ((state.claims[i] & (1 << k)) != 0) continue;
      const int cell = cells[k];
      // A seat in the locked column is Stop, never a place to sit.
      if (!state.extraOpen && (m_LastColumn & CellBit(cell)) != 0) continue;
      if (cell == start) return true;
      // Entered from the cell in front of it or beside it, never through its back.
      const auto& around = m_Neighbours[static_cast<std::size_t>(cell)];
      for (const int side : {around[kAbove], around[kRight], around[kLeft]}) {
        // The region contains the start cell even when a seat stands there, so a seat next to the
        // start can be entered straight from it.
        if (side >= 0 && (region & CellBit(side)) != 0) return true;
      }
    }
  }
  return false;
}

// Occupancy and region do not depend on colour, so both queues share them. Queue 2 is still tried
// when the front of queue 1 is stuck.
bool BoardStepper::FrontCanSit(const SolverState& state) const {
  const bool waiting1 = state.boarded1 < m_Level.queue1.size();
  const bool waiting2 = state.boarded2 < m_Level.queue2.size();
  if (!waiting1 && !waiting2) return false;
  const CellMask occupied = Occupied(state);
  const CellMask region = WalkRegion(state, occupied);
  return (waiting1 && FrontCanSitFor(m_Level.queue1[state.boarded1], state, occupied, region)) ||
         (waiting2 && FrontCanSitFor(m_Level.queue2[state.boarded2], state, occupied, region));
}

const SeatGrid& BoardStepper::LoadGrid(const SolverState& state) {
  m_Grid.ResetMapStates();
  for (std::size_t i = 0; i < m_Level.seats.size(); ++i) {
    const BoardSeat& seat = m_Level.seats[i];
    const int own = state.slot[i];
    m_Grid.SetMapState(own, false,
                       (state.claims[i] & 1) ? MapPointState::Stop : MapPointState::Seat);
    if (seat.isDouble)
      m_Grid.SetMapState(own - 1, false,
                         (state.claims[i] & 2) ? MapPointState::Stop : MapPointState::Seat);
  }
  // Done last, so that Stop overrides any seat just written into the locked column.
  if (!state.extraOpen) m_Grid.SetLastColMapPointState(MapPointState::Stop);
  return m_Grid;
}

// Only the seat numbers in the stepper's own copy change. The returned span shows the latest state
// passed in, so it must be used before the next call.
std::span<const BoardSeat> BoardStepper::CurrentSeats(const SolverState& state) {
  for (std::size_t i = 0; i < m_Seats.size(); ++i) m_Seats[i].seatNumber = state.slot[i];
  return m_Seats;
}

bool BoardStepper::RunPass(SolverState& state, QueuePassResult* detail) {
  QueuePassResult& pass = detail ? *detail : m_Pass;
  LoadGrid(state);
  const std::span<const int> queue1 = std::span<const int>(m_Level.queue1).subspan(state.boarded1);
  const std::span<const int> queue2 = std::span<const int>(m_Level.queue2).subspan(state.boarded2);
  RunQueuePass(
      m_Grid, CurrentSeats(state), queue1, queue2,
      [&](GridCell cell) { return m_Geometry.CellPoint(cell); }, pass);
  // The last cell of a route is where the passenger sits. With 4 columns, cell (2, 1) is number 6;
  // for a double on slot 7 that is the left half, so claim bit 2 is set.
  for (const QueueSend& send : pass.sends) {
    const GridCell cell = send.route.back();
    const int own = state.slot[send.seatIndex];
    state.claims[send.seatIndex] |=
        static_cast<std::uint8_t>(cell.x + cell.y * m_Level.col == own ? 1 : 2);
    if (send.queue == 1)
      ++state.boarded1;
    else
      ++state.boarded2;
  }
  return !pass.sends.empty();
}

int BoardStepper::JumpColour(const SolverState& state) const {
  if (state.boarded1 < m_Level.queue1.size()) return m_Level.queue1[state.boarded1];
  if (state.boarded2 < m_Level.queue2.size()) return m_Level.queue2[state.boarded2];
  return -1;
}

std::vector<int> BoardStepper::JumpSeats(const SolverState& state) {
  std::vector<int> offered;
  const int colour = JumpColour(state);
  if (colour < 0) return offered;
  LoadGrid(state);
  const std::span<const BoardSeat> seats = CurrentSeats(state);
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (m_Grid.IsOfferedForJump(colour, seats[i])) offered.push_back(static_cast<int>(i));
  }
  return offered;
}

bool BoardStepper::Jump(SolverState& state, int seat, GridCell* claimed) {
  if (JumpColour(state) < 0) return false;
  LoadGrid(state);
  const auto index = static_cast<std::size_t>(seat);
  const std::optional<GridCell> cell =
      m_Grid.ClaimFirstFreeCell(state.slot[index], m_Level.seats[index].isDouble);
  // The state has not been touched yet, so a full seat leaves it as it was; only the scratch grid
  // has changed.
  if (!cell) return false;
  state.claims[index] |=
      static_cast<std::uint8_t>(cell->x + cell->y * m_Level.col == state.slot[index] ? 1 : 2);
  // Must pick the same queue as JumpColour, or the colour offered and the passenger removed would
  // differ.
  if (state.boarded1 < m_Level.queue1.size())
    ++state.boarded1;
  else
    ++state.boarded2;
  if (claimed) *claimed = *cell;
  return true;
}

}  // namespace game::levels
