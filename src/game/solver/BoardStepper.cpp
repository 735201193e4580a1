/*
 * Plays the moves of a seat-sliding board on 64-bit masks with one bit per cell: seats slide over
 * free floor, and passengers of two queues walk from the start cell to claim seat cells. The
 * constructor works out tables per cell, per seat and per number of passengers boarded, and the
 * other methods combine these with the SolverState the caller passes in. A cell is numbered x + y
 * * col; a double seat covers its slot and the cell to the left, and claim bits 1 and 2 stand for
 * those two cells. While extraOpen is false the last column is closed. The grid, seat list, pass
 * result and reachable list are scratch members that calls overwrite, so one stepper serves one
 * caller at a time.
 */
#include "game/solver/BoardStepper.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

namespace game::solver {
namespace {

// Positions in a cell's neighbour list. Flood tries neighbours in this order, so it also settles
// which of several equally short slot paths is found.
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
  // Shifting a 64-bit value by 64 is undefined, so a full board gets its mask directly. For 12
  // cells, CellBit(12) - 1 sets bits 0 to 11.
  m_Board = cells >= 64 ? ~CellMask{0} : CellBit(cells) - 1;
  m_Neighbours.resize(static_cast<std::size_t>(cells));
  for (int cell = 0; cell < cells; ++cell) {
    // With 5 columns, cell 13 is x 3, y 2, and its neighbours are 8 above, 18 below, 14 right and
    // 12 left. A side beyond the board's edge is -1.
    const int x = cell % level.col;
    const int y = cell / level.col;
    auto& around = m_Neighbours[static_cast<std::size_t>(cell)];
    around[kAbove] = y > 0 ? cell - level.col : -1;
    around[kBelow] = y < level.row - 1 ? cell + level.col : -1;
    around[kRight] = x < level.col - 1 ? cell + 1 : -1;
    around[kLeft] = x > 0 ? cell - 1 : -1;
    // The two edge column masks keep the sideways shifts of whole masks from wrapping into a
    // neighbouring row.
    if (x == level.col - 1) m_LastColumn |= CellBit(cell);
    if (x == 0) m_FirstColumn |= CellBit(cell);
    for (int isDouble = 0; isDouble < 2; ++isDouble) {
      // A double covers slot - 1 too, which for the first column would lie in the row above or off
      // the board.
      if (isDouble == 1 && x == 0) continue;
      for (int open = 0; open < 2; ++open) {
        if (geometry.SlotInsideBounds(cell, isDouble == 1, open == 1))
          m_Allowed[static_cast<std::size_t>(isDouble)][static_cast<std::size_t>(open)] |=
              CellBit(cell);
      }
    }
  }
  m_Seats = level.seats;
  // masks[k] holds the colours still waiting once k passengers have boarded, built from the back.
  // The queue 3, 1, 3 gives 10, 10, 8, 0; the extra last entry lets a finished queue be looked up
  // like any other.
  const auto waiting = [](const std::vector<int>& queue) {
    std::vector<std::uint64_t> masks(queue.size() + 1, 0);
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
  // Entry k has bit i set when seat i may take passenger k. Seats are bits of a 32-bit mask here
  // and throughout, so a level can hold at most 32 of them.
  const auto candidates = [&](const std::vector<int>& queue) {
    std::vector<std::uint32_t> seats(queue.size() + 1, 0);
    for (std::size_t k = 0; k < queue.size(); ++k) {
      for (std::size_t i = 0; i < level.seats.size(); ++i)
        if (IsCandidateSeat(queue[k], level.seats[i])) seats[k] |= std::uint32_t{1} << i;
    }
    return seats;
  };
  PrepareSupply();
  m_Candidates1 = candidates(level.queue1);
  m_Candidates2 = candidates(level.queue2);
  // One entry for each pair of boarded counts, with boarded2 running fastest: the pair's entry
  // sits at boarded1 * (queue2.size() + 1) + boarded2. Changing the loop order would change which
  // entry a pair finds.
  for (std::size_t boarded1 = 0; boarded1 <= level.queue1.size(); ++boarded1) {
    for (std::size_t boarded2 = 0; boarded2 <= level.queue2.size(); ++boarded2) {
      const std::uint64_t waitingColours = m_Waiting1[boarded1] | m_Waiting2[boarded2];
      const auto wanted = [&](int colour) {
        return colour >= 0 && colour < 64 ? (waitingColours >> colour & 1) != 0 : true;
      };
      Obstacles& obstacles = m_Obstacles.emplace_back();
      for (std::size_t i = 0; i < level.seats.size(); ++i) {
        const BoardSeat& seat = level.seats[i];
        // A seat becomes a mere obstacle once nobody waiting has its colour. Static seats stay in
        // play while colour 0 waits, since its passengers may use static seats of other colours.
        if (wanted(seat.colorNumber) || (seat.isStatic && wanted(0))) continue;
        (seat.isStatic   ? obstacles.fixed
         : seat.isDouble ? obstacles.doubles
                         : obstacles.singles)
            .push_back(static_cast<int>(i));
        if (!seat.isStatic) obstacles.movable |= std::uint32_t{1} << i;
      }
    }
  }
}

// Builds the tables SupplyFits counts with. The distinct colours are collected first because the
// other tables are indexed by a colour's position in m_Colours, not by its number; the lookups in
// need rely on every queued colour being there.
void BoardStepper::PrepareSupply() {
  for (const auto* queue : {&m_Level.queue1, &m_Level.queue2})
    for (const int colour : *queue)
      if (std::find(m_Colours.begin(), m_Colours.end(), colour) == m_Colours.end())
        m_Colours.push_back(colour);
  for (std::size_t c = 0; c < m_Colours.size(); ++c) {
    std::uint32_t own = 0;
    for (std::size_t i = 0; i < m_Level.seats.size(); ++i)
      if (m_Level.seats[i].colorNumber == m_Colours[c]) own |= std::uint32_t{1} << i;
    m_OwnColourSeats.push_back(own);
    if (m_Colours[c] == 0) m_ColourZero = static_cast<int>(c);
  }
  for (std::size_t i = 0; i < m_Level.seats.size(); ++i) {
    const BoardSeat& seat = m_Level.seats[i];
    if (!seat.isStatic) continue;
    m_StaticSeats |= std::uint32_t{1} << i;
    // Static seats whose colour no passenger has are left to colour 0 from the start. Those of
    // colour 0 itself are excluded, as they already count as its own and would be counted twice.
    if (seat.colorNumber != 0 &&
        std::find(m_Colours.begin(), m_Colours.end(), seat.colorNumber) == m_Colours.end())
      m_SpareStatics |= std::uint32_t{1} << i;
  }
  // counts[k][c] is how many passengers of colour c are left from position k on. For the queue 2,
  // 2, 5 with colours 2 and 5 the rows are {2,1}, {1,1}, {0,1}, {0,0}.
  const auto need = [&](const std::vector<int>& queue) {
    std::vector<std::vector<std::uint8_t>> counts(queue.size() + 1,
                                                  std::vector<std::uint8_t>(m_Colours.size(), 0));
    for (std::size_t k = queue.size(); k-- > 0;) {
      counts[k] = counts[k + 1];
      const auto c = static_cast<std::size_t>(
          std::find(m_Colours.begin(), m_Colours.end(), queue[k]) - m_Colours.begin());
      ++counts[k][c];
    }
    return counts;
  };
  m_Need1 = need(m_Level.queue1);
  m_Need2 = need(m_Level.queue2);
}

// Collects the unclaimed cells of the seats in the mask; seats &= seats - 1 drops the lowest bit
// each round. A double on slot 7 with claims 1 gives cell 6 alone.
CellMask BoardStepper::FreeSeatCells(const SolverState& state, std::uint32_t seats) const {
  CellMask cells = 0;
  for (; seats != 0; seats &= seats - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(seats));
    const int own = state.slot[i];
    if ((state.claims[i] & 1) == 0) cells |= CellBit(own);
    if (m_Level.seats[i].isDouble && (state.claims[i] & 2) == 0) cells |= CellBit(own - 1);
  }
  return cells;
}

// A quick test before a pass is tried. False means the front cannot sit or some colour lacks
// cells; true is no promise, because cells are counted without regard to the order in which
// passengers take them.
bool BoardStepper::MaySeatAll(const SolverState& state, CellMask occupied) const {
  if (!FrontCanSit(state, occupied)) return false;
  // The cells a passenger may sit in during this pass: claims change no floor, so they are
  // entered from the walkable floor as it is now (or are the start cell itself).
  CellMask usable = EnterableFrom(WalkRegion(state, occupied)) | CellBit(m_Level.StartCell());
  if (!state.extraOpen) usable &= ~m_LastColumn;
  return SupplyFits(state, usable);
}

// The same count for a seat that is still being dragged. Its footprint is treated as floor, so the
// walkable area is at least as large as with the seat set down anywhere, and false therefore holds
// for all its destinations.
bool BoardStepper::MaySeatAllMoving(const SolverState& state, CellMask occupied, int seat) const {
  const auto index = static_cast<std::size_t>(seat);
  CellMask floor =
      (m_Board & ~occupied) | Footprint(state.slot[index], m_Level.seats[index].isDouble);
  if (!state.extraOpen) floor &= ~m_LastColumn;
  CellMask usable =
      EnterableFrom(Spread(CellBit(m_Level.StartCell()), floor)) | CellBit(m_Level.StartCell());
  if (!state.extraOpen) usable &= ~m_LastColumn;
  // The dragged seat's own free cells join after the locked column is removed, so they count
  // wherever the seat stands now.
  return SupplyFits(state, usable | FreeSeatCells(state, std::uint32_t{1} << index));
}

bool BoardStepper::SupplyFits(const SolverState& state, CellMask usable) const {
  const auto& need1 = m_Need1[state.boarded1];
  const auto& need2 = m_Need2[state.boarded2];
  // Static cells of other colours that their own passengers leave over.
  int spareStatic = std::popcount(FreeSeatCells(state, m_SpareStatics) & usable);
  for (std::size_t c = 0; c < m_Colours.size(); ++c) {
    // Colour 0 waits until after the loop because its supply includes what the other colours leave
    // over.
    if (static_cast<int>(c) == m_ColourZero) continue;
    const int wanted = need1[c] + need2[c];
    const int cells = std::popcount(FreeSeatCells(state, m_OwnColourSeats[c]) & usable);
    if (wanted > cells) return false;
    const int statics =
        std::popcount(FreeSeatCells(state, m_OwnColourSeats[c] & m_StaticSeats) & usable);
    // Passengers can fill movable seats first, so the static cells left are limited both by how
    // many there are and by the surplus. With 4 usable cells, 1 of them static, and 2 passengers,
    // min(1, 2) adds 1; with 3 static it adds 2.
    spareStatic += std::min(statics, cells - wanted);
  }
  if (m_ColourZero >= 0) {
    const auto zero = static_cast<std::size_t>(m_ColourZero);
    const int wanted = need1[zero] + need2[zero];
    const int cells = std::popcount(FreeSeatCells(state, m_OwnColourSeats[zero]) & usable);
    if (wanted > cells + spareStatic) return false;
  }
  return true;
}

// Matches the slot alone, so the left cell of a double finds nothing here; SeatOn covers both
// cells.
int BoardStepper::SeatNumbered(const SolverState& state, int slot) const {
  for (std::size_t i = 0; i < m_Level.seats.size(); ++i)
    if (state.slot[i] == slot) return static_cast<int>(i);
  return -1;
}

// Makes states equal that differ only in which obstacle stands where. No waiting passenger wants
// these seats, so their claims are cleared and the slots sorted within singles and within doubles:
// singles 2 and 5 on slots 9 and 4 become 4 and 9. Fixed seats cannot trade places and lose just
// their claims.
void BoardStepper::Canonicalize(SolverState& state) const {
  const Obstacles& obstacles = ObstaclesOf(state);
  for (const int seat : obstacles.fixed) state.claims[static_cast<std::size_t>(seat)] = 0;
  const auto sortSlots = [&](const std::vector<int>& seats) {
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

// Writes the packed form of the state after a drag by patching a copy, without building a new
// state. The given bytes must be the packing of this same state, already canonical.
void BoardStepper::PackDrag(const std::uint8_t* packed, const SolverState& state, int seat,
                            int slot, std::uint8_t* out, std::size_t bytes) const {
  std::copy(packed, packed + bytes, out);
  const auto index = static_cast<std::size_t>(seat);
  const Obstacles& obstacles = ObstaclesOf(state);
  // A seat still in play, or a static one, keeps its own byte: slot in the low six bits, claims
  // above. Slot 13 with claims 2 gives 13 + 128 = 141.
  if ((obstacles.movable >> index & 1) == 0) {
    out[index] = static_cast<std::uint8_t>(slot | (state.claims[index] << 6));
    return;
  }
  // The group's slots are sorted in list order, its claims cleared: the seat's old slot
  // gives way to the new one, which moves to its place in the order.
  const std::vector<int>& group =
      m_Level.seats[index].isDouble ? obstacles.doubles : obstacles.singles;
  std::array<std::uint8_t, kMaxSeats> slots{};
  std::size_t count = 0;
  for (const int other : group) {
    const std::uint8_t own = state.slot[static_cast<std::size_t>(other)];
    if (other != seat) slots[count++] = own;
  }
  // With group slots 4, 9, 12 and the seat on 4 dragged to 10, the remaining 9, 12 become 9, 10,
  // 12. Claims are zero here, so the bare slot is the whole byte.
  std::size_t at = count;
  for (; at > 0 && slots[at - 1] > slot; --at) slots[at] = slots[at - 1];
  slots[at] = static_cast<std::uint8_t>(slot);
  for (std::size_t k = 0; k < group.size(); ++k) out[static_cast<std::size_t>(group[k])] = slots[k];
}

CellMask BoardStepper::Occupied(const SolverState& state) const {
  CellMask occupied = 0;
  for (std::size_t i = 0; i < m_Level.seats.size(); ++i)
    occupied |= Footprint(state.slot[i], m_Level.seats[i].isDouble);
  return occupied;
}

// Breadth-first search, so the parents lead back along a path with the fewest steps. Cells are
// marked when queued, not when taken out, so each enters the queue once and the fixed array cannot
// overflow. The first cell is not tested with enters, and its parent entry is left unwritten.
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
  // The seat's own cells count as free because a slide may overlap them: a double on cells 6 and 7
  // moving to slot 8 covers 7 again.
  CellMask free = (m_Board & ~Occupied(state)) | Footprint(from, kind.isDouble);
  if (!state.extraOpen) free &= ~m_LastColumn;
  const CellMask allowed = m_Allowed[kind.isDouble ? 1 : 0][state.extraOpen ? 1 : 0];
  const auto fits = [&](int slot) {
    return (allowed & CellBit(slot)) != 0 && (Footprint(slot, kind.isDouble) & ~free) == 0;
  };
  return Flood(from, fits, parent);
}

CellMask BoardStepper::Around(CellMask cells) const {
  // A board of one row may be 64 columns wide: no cell above or below then.
  const CellMask vertical =
      m_Level.col < kMaxCells ? (cells >> m_Level.col) | (cells << m_Level.col) : 0;
  // With 5 columns, cell 4 shifted left by one would become cell 5, the start of the next row, so
  // edge cells are removed before the shift.
  return (vertical | ((cells & ~m_LastColumn) << 1) | ((cells & ~m_FirstColumn) >> 1)) & m_Board;
}

// Grows the area one step per round until nothing is added. The starting cells stay in the result
// even when they are not passable, which WalkRegion and ReachableSlots rely on.
CellMask BoardStepper::Spread(CellMask from, CellMask passable) const {
  CellMask reached = from;
  for (;;) {
    const CellMask next = reached | (Around(reached) & passable);
    if (next == reached) return reached;
    reached = next;
  }
}

// Gives the cells a passenger in the region can step into as a seat: below, left and right, but
// not above, since that would enter through the back. With 5 columns, cell 12 leads to 17, 11 and
// 13, not to 7.
CellMask BoardStepper::EnterableFrom(CellMask region) const {
  const CellMask behindFront = m_Level.col < kMaxCells ? region << m_Level.col : 0;
  // Wrapped bits are removed after the shift: cell 10 of a 5-column board would land on 9, the end
  // of the row above.
  const CellMask leftOfSide = (region >> 1) & ~m_LastColumn;
  const CellMask rightOfSide = (region << 1) & ~m_FirstColumn;
  return (behindFront | leftOfSide | rightOfSide) & m_Board;
}

// Lists the slots from the current one to toSlot, both included. The path is empty for a static
// seat, an unreachable slot or no move at all.
std::vector<int> BoardStepper::SlotPath(const SolverState& state, int seat, int toSlot) const {
  std::vector<int> path;
  if (m_Level.seats[static_cast<std::size_t>(seat)].isStatic) return path;
  const int from = state.slot[static_cast<std::size_t>(seat)];
  std::array<int, kMaxCells> parent{};
  // The reach test must come before the walk back, as parent holds meaningful entries just for
  // slots that Slide reached.
  if (toSlot == from || (Slide(state, seat, &parent) & CellBit(toSlot)) == 0) return path;
  for (int slot = toSlot; slot != from; slot = parent[static_cast<std::size_t>(slot)])
    path.push_back(slot);
  path.push_back(from);
  std::reverse(path.begin(), path.end());
  return path;
}

CellMask BoardStepper::ReachableSlots(const SolverState& state, int seat) const {
  return ReachableSlots(state, seat, Occupied(state));
}

CellMask BoardStepper::ReachableSlots(const SolverState& state, int seat, CellMask occupied) const {
  const BoardSeat& kind = m_Level.seats[static_cast<std::size_t>(seat)];
  if (kind.isStatic) return 0;
  // Slide's flood on whole masks: a slot fits when it is inside the bounds and its whole
  // footprint is free (the seat's own cells count as free).
  const int from = state.slot[static_cast<std::size_t>(seat)];
  CellMask free = (m_Board & ~occupied) | Footprint(from, kind.isDouble);
  if (!state.extraOpen) free &= ~m_LastColumn;
  CellMask fits = m_Allowed[kind.isDouble ? 1 : 0][state.extraOpen ? 1 : 0] & free;
  // For a slot in the first column the shift would look at the end of the row above, but m_Allowed
  // holds no such slot for doubles.
  if (kind.isDouble) fits &= free << 1;  // the left cell, slot - 1, free too
  return Spread(CellBit(from), fits) & ~CellBit(from);
}

// Checks nothing, so toSlot must be one of ReachableSlots. Claims stay as they are, because they
// are tied to the seat's own and left cell and travel with it.
void BoardStepper::MoveSeat(SolverState& state, int seat, int toSlot) {
  state.slot[static_cast<std::size_t>(seat)] = static_cast<std::uint8_t>(toSlot);
}

// Gives -1 for bare floor. Callers that use the result as an index test the occupied mask first.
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
  return Spread(CellBit(m_Level.StartCell()), floor);
}

// Checks the start cell first, then looks for one unclaimed candidate cell the region leads into.
// It finds no route and claims nothing; region must be the WalkRegion of the same state and
// occupied mask.
bool BoardStepper::FrontCanSitFor(int colour, std::uint32_t seats, const SolverState& state,
                                  CellMask occupied, CellMask region) const {
  const int start = m_Level.StartCell();
  if ((occupied & CellBit(start)) != 0) {
    const int owner = SeatOn(state, start);
    const auto ownerIndex = static_cast<std::size_t>(owner);
    const int ownCell = state.slot[ownerIndex];
    const int claimBit = start == ownCell ? 1 : 2;
    if ((state.claims[ownerIndex] & claimBit) != 0) return false;  // a claimed start cell is Stop
    if (m_Level.seats[ownerIndex].colorNumber != colour) return false;
  } else if (!state.extraOpen && (m_LastColumn & CellBit(start)) != 0) {
    return false;  // the start cell lies in the locked column
  }
  CellMask freeCells = 0;  // the unclaimed cells of the candidate seats
  for (; seats != 0; seats &= seats - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(seats));
    const int own = state.slot[i];
    if ((state.claims[i] & 1) == 0) freeCells |= CellBit(own);
    if (m_Level.seats[i].isDouble && (state.claims[i] & 2) == 0) freeCells |= CellBit(own - 1);
  }
  // A seat in the locked column is Stop, never a place to sit.
  if (!state.extraOpen) freeCells &= ~m_LastColumn;
  // Entered from the cell in front of it or beside it, never through its back; or the
  // passenger stands on it already.
  return (freeCells & (EnterableFrom(region) | CellBit(start))) != 0;
}

bool BoardStepper::FrontCanSit(const SolverState& state) const {
  return FrontCanSit(state, Occupied(state));
}

// One passenger able to sit in either queue is enough. The walk region does not depend on the
// colour, so both queues share it.
bool BoardStepper::FrontCanSit(const SolverState& state, CellMask occupied) const {
  const bool waiting1 = state.boarded1 < m_Level.queue1.size();
  const bool waiting2 = state.boarded2 < m_Level.queue2.size();
  if (!waiting1 && !waiting2) return false;
  const CellMask region = WalkRegion(state, occupied);
  return (waiting1 && FrontCanSitFor(m_Level.queue1[state.boarded1], m_Candidates1[state.boarded1],
                                     state, occupied, region)) ||
         (waiting2 && FrontCanSitFor(m_Level.queue2[state.boarded2], m_Candidates2[state.boarded2],
                                     state, occupied, region));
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
  // Comes after the seats so that Stop replaces whatever they wrote in the closed column.
  if (!state.extraOpen) m_Grid.SetLastColMapPointState(MapPointState::Stop);
  return m_Grid;
}

// Writes the state's slots into the shared seat list, so the returned view changes with the next
// call.
std::span<const BoardSeat> BoardStepper::CurrentSeats(const SolverState& state) {
  for (std::size_t i = 0; i < m_Seats.size(); ++i) m_Seats[i].seatNumber = state.slot[i];
  return m_Seats;
}

bool BoardStepper::RunPass(SolverState& state, QueuePassResult* detail) {
  QueuePassResult& pass = detail ? *detail : m_Pass;
  LoadGrid(state);
  // Skips those already boarded, so the pass starts at each queue's present front.
  const std::span<const int> queue1 = std::span<const int>(m_Level.queue1).subspan(state.boarded1);
  const std::span<const int> queue2 = std::span<const int>(m_Level.queue2).subspan(state.boarded2);
  RunQueuePass(
      m_Grid, CurrentSeats(state), queue1, queue2,
      [&](GridCell cell) { return m_Geometry.CellPoint(cell); }, pass);
  // Replays the sends into the state. A route ends on the claimed cell: with 5 columns and a
  // double on slot 13, an end at x 2, y 2 is cell 12, the left cell, and sets claim bit 2.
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

// Runs a pass straight on the state without recording routes. Queue 1 goes on until its front
// passenger finds no seat, then queue 2 starts with those claims in place. Both share gridLoaded,
// so the grid is filled at most once per pass and not at all when no choice between cells arises.
bool BoardStepper::RunPassQuick(SolverState& state) {
  const CellMask occupied = Occupied(state);
  // Claims change no floor: the region and the cells it leads into hold for the whole pass.
  const CellMask enterable = EnterableFrom(WalkRegion(state, occupied));
  bool gridLoaded = false;
  bool sent = false;
  const auto runQueue = [&](const std::vector<int>& queue,
                            const std::vector<std::uint32_t>& candidates, std::uint8_t& boarded) {
    while (boarded < queue.size() && ChooseSeatQuick(queue[boarded], candidates[boarded], state,
                                                     occupied, enterable, gridLoaded)) {
      ++boarded;
      sent = true;
    }
  };
  runQueue(m_Level.queue1, m_Candidates1, state.boarded1);
  runQueue(m_Level.queue2, m_Candidates2, state.boarded2);
  return sent;
}

// Claims a cell for one passenger and returns whether it could; counting the passenger as boarded
// is left to the caller. enterable must belong to the same seat positions as state.
bool BoardStepper::ChooseSeatQuick(int colour, std::uint32_t seats, SolverState& state,
                                   CellMask occupied, CellMask enterable, bool& gridLoaded) {
  // The refusals at the start cell, as the grid would see them: the locked column and
  // claimed cells are Stop, and a seat there must be of the passenger's colour.
  const int start = m_Level.StartCell();
  const bool locked = !state.extraOpen;
  if (locked && (m_LastColumn & CellBit(start)) != 0) return false;
  if ((occupied & CellBit(start)) != 0) {
    const auto owner = static_cast<std::size_t>(SeatOn(state, start));
    const int claimBit = start == state.slot[owner] ? 1 : 2;
    if ((state.claims[owner] & claimBit) != 0) return false;
    if (m_Level.seats[owner].colorNumber != colour) return false;
  }
  // The free candidate cells a route can reach, in the order the game tries them: seat by
  // seat in list order, the own cell first.
  m_Reachable.clear();
  for (; seats != 0; seats &= seats - 1) {
    const int seat = std::countr_zero(seats);
    const auto i = static_cast<std::size_t>(seat);
    const int own = state.slot[i];
    // k 0 is the own cell with claim bit 1, k 1 the left cell with claim bit 2.
    for (int k = 0; k < (m_Level.seats[i].isDouble ? 2 : 1); ++k) {
      const auto claimBit = static_cast<std::uint8_t>(1 << k);
      const int cell = own - k;
      if ((state.claims[i] & claimBit) != 0) continue;                  // Stop
      if (locked && (m_LastColumn & CellBit(cell)) != 0) continue;      // Stop
      if (cell != start && (enterable & CellBit(cell)) == 0) continue;  // out of reach
      m_Reachable.push_back({seat, cell, claimBit});
    }
  }
  if (m_Reachable.empty()) return false;
  const SeatCell* chosen = &m_Reachable.front();
  // A single reachable cell is taken without any route search, which spares loading the grid.
  if (m_Reachable.size() > 1) {
    // The shortest route the game's search finds, the earlier cell on a tie.
    if (!gridLoaded) {
      LoadGrid(state);
      gridLoaded = true;
    }
    MapPoint& from = *m_Grid.GetMapPoint(m_Level.start.x, m_Level.start.y);
    const int startX = start % m_Level.col;
    const int startY = start / m_Level.col;
    int best = std::numeric_limits<int>::max();
    for (const SeatCell& candidate : m_Reachable) {
      const int x = candidate.cell % m_Level.col;
      const int y = candidate.cell / m_Level.col;
      // A route is at least as long as the column and row distances together, so a cell that
      // cannot beat the best skips the search. From x 2, y 0 to x 0, y 3 that is 5, which is
      // skipped once a route of 5 is known.
      if (std::abs(x - startX) + std::abs(y - startY) >= best) continue;
      int length = 0;
      if (candidate.cell != start) {
        MapPoint& to = *m_Grid.GetMapPoint(x, y);
        m_Grid.GetShortestPath(from, to);
        length = SeatGrid::CalculatePathLength(to);
      }
      if (length < best) {
        best = length;
        chosen = &candidate;
      }
    }
  }
  state.claims[static_cast<std::size_t>(chosen->seat)] |= chosen->claimBit;
  // Later passengers of this pass search the same loaded grid, so the claim must show there too. A
  // grid loaded afterwards takes it from state.claims.
  if (gridLoaded)
    m_Grid.GetMapPoint(chosen->cell % m_Level.col, chosen->cell / m_Level.col)->State =
        MapPointState::Stop;
  return true;
}

// Queue 1 goes first, and queue 2 gets its turn once queue 1 is empty. Jump must advance the
// queues by the same rule, or it would board a different passenger from the one whose colour was
// offered.
int BoardStepper::JumpColour(const SolverState& state) const {
  if (state.boarded1 < m_Level.queue1.size()) return m_Level.queue1[state.boarded1];
  if (state.boarded2 < m_Level.queue2.size()) return m_Level.queue2[state.boarded2];
  return -1;
}

std::vector<int> BoardStepper::JumpSeats(const SolverState& state) {
  std::vector<int> offered;
  const int colour = JumpColour(state);
  if (colour < 0) return offered;
  // The offer is judged on m_Grid, so the grid must show this state before any seat is asked
  // about.
  LoadGrid(state);
  const std::span<const BoardSeat> seats = CurrentSeats(state);
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (m_Grid.IsOfferedForJump(colour, seats[i])) offered.push_back(static_cast<int>(i));
  }
  return offered;
}

// Seats the next passenger on the given seat without a walk. The seat is taken as given: a free
// cell is checked here, the colour is not. On false the state is unchanged.
bool BoardStepper::Jump(SolverState& state, int seat, GridCell* claimed) {
  if (JumpColour(state) < 0) return false;
  LoadGrid(state);
  const auto index = static_cast<std::size_t>(seat);
  const std::optional<GridCell> cell =
      m_Grid.ClaimFirstFreeCell(state.slot[index], m_Level.seats[index].isDouble);
  if (!cell) return false;
  // The claim in m_Grid lasts until the next load, so the state has to record it as well.
  state.claims[index] |=
      static_cast<std::uint8_t>(cell->x + cell->y * m_Level.col == state.slot[index] ? 1 : 2);
  if (state.boarded1 < m_Level.queue1.size())
    ++state.boarded1;
  else
    ++state.boarded2;
  if (claimed) *claimed = *cell;
  return true;
}

}  // namespace game::solver
