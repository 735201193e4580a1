#pragma once

#include <array>
#include <vector>

#include "game/board/QueuePass.h"
#include "game/board/SeatGrid.h"
#include "game/solver/BusGeometry.h"
#include "game/solver/SolverLevel.h"

namespace game::solver {

/// The player's actions and the game's answers on one level, run on the game's own grid:
/// which slots a seat can be dragged to, the drop, the board-change pass, and the Jump and
/// Extra boosters. One stepper per thread: it keeps a SeatGrid and scratch lists.
class BoardStepper {
 public:
  /// Both must outlive the stepper.
  BoardStepper(const SolverLevel& level, const BusGeometry& geometry);

  const SolverLevel& Level() const { return m_Level; }

  /// The cells a seat on `slot` covers: the slot, and for a double seat the cell to its left.
  static CellMask Footprint(int slot, bool isDouble) {
    return CellBit(slot) | (isDouble ? CellBit(slot - 1) : 0);
  }

  /// The cells held by seats (claimed or not).
  CellMask Occupied(const SolverState& state) const;

  /// The seat areas that seat `seat` can be dragged to, its own excluded: its footprint
  /// slides cell by cell (4-connected) over cells that no other seat holds, keeping its
  /// drag target inside the bounds; the locked extra column blocks. Static seats cannot be
  /// dragged: none.
  CellMask ReachableSlots(const SolverState& state, int seat) const;
  /// The same, given Occupied(state).
  CellMask ReachableSlots(const SolverState& state, int seat, CellMask occupied) const;

  /// The slots a drag of `seat` to toSlot passes, one cell step apart, its own slot first
  /// and toSlot last (a shortest such path); empty when toSlot is out of reach.
  std::vector<int> SlotPath(const SolverState& state, int seat, int toSlot) const;

  /// The drop: the seat stands on toSlot and its claims travel with it.
  static void MoveSeat(SolverState& state, int seat, int toSlot);

  /// True when the next board-change pass would send at least one passenger (the same
  /// answer the pass gives, found on bit masks without running the route search).
  bool FrontCanSit(const SolverState& state) const;
  /// The same, given Occupied(state).
  bool FrontCanSit(const SolverState& state, CellMask occupied) const;

  /// False when the next pass surely leaves someone waiting, given Occupied(state): the
  /// front cannot sit, or the free seat cells that passengers can step into are too few for
  /// the passengers still waiting, colour by colour (colour 0 may also take the static cells
  /// other colours leave over). True does not promise that the pass seats everyone.
  bool MaySeatAll(const SolverState& state, CellMask occupied) const;
  /// False when no drag of `seat` alone lets the next pass seat everyone, given
  /// Occupied(state): the same count of seat cells against passengers, on every cell the
  /// floor could lead into once the seat's own cells are free floor, the seat's own free
  /// cells counted wherever it lands. One test for all of the seat's drags.
  bool MaySeatAllMoving(const SolverState& state, CellMask occupied, int seat) const;

  /// The board-change pass, on the game's seat choice: sends front passengers of queue 1
  /// then queue 2 while they find seats, and records the claims. Returns whether anyone was
  /// sent; `detail` (optional) receives the pass as the game would see it.
  bool RunPass(SolverState& state, QueuePassResult* detail = nullptr);
  /// The same pass with the same outcome (claims, boarded counts, return value), without
  /// its routes, for the search: which seats a passenger can reach is found on bit masks,
  /// and the game's route search runs only to tell which of several reachable seats it
  /// would find nearest. A seat is skipped when no route to it can be shorter than the
  /// best one so far (a route is never shorter than the straight cell distance).
  bool RunPassQuick(SolverState& state);

  /// The colour of the passenger the Jump booster would send (queue 1's front, else queue
  /// 2's), or -1 when nobody waits.
  int JumpColour(const SolverState& state) const;
  /// The seats that the Jump booster offers the front passenger, as list indices.
  std::vector<int> JumpSeats(const SolverState& state);
  /// The jump onto seat `seat`: claims its first free cell and dequeues the front passenger.
  /// False (nothing changes) when the seat has no free cell or nobody waits. `claimed`
  /// receives the cell.
  bool Jump(SolverState& state, int seat, GridCell* claimed = nullptr);
  /// The Extra booster: the extra column becomes free floor and a seat may be dragged there.
  static void OpenExtra(SolverState& state) { state.extraOpen = true; }

  /// The seat whose own cell is `slot` (its seat number), or -1.
  int SeatNumbered(const SolverState& state, int slot) const;

  /// The state's canonical form for the search: a seat that no waiting passenger can take
  /// any more is a plain obstacle, so such seats of one size (single or double, movable)
  /// swap places freely and their claims no longer matter. Two states with the same
  /// canonical form play alike.
  void Canonicalize(SolverState& state) const;

  /// The packed (StateCodec) canonical form of the state after a drag of `seat` to `slot`,
  /// into `out`: the same bytes as MoveSeat, Canonicalize and Encode give, found from
  /// `packed`, the packed canonical form of `state` itself, by changing the seat's byte
  /// (and, for a plain obstacle, re-sorting the slots of the seats it is interchangeable
  /// with). `state` must be canonical.
  void PackDrag(const std::uint8_t* packed, const SolverState& state, int seat, int slot,
                std::uint8_t* out, std::size_t bytes) const;

  /// The grid as the game would hold it in this state (for pictures and tests).
  const SeatGrid& LoadGrid(const SolverState& state);

 private:
  std::span<const BoardSeat> CurrentSeats(const SolverState& state);
  /// seats: the candidate seats of the colour, one bit per list index.
  bool FrontCanSitFor(int colour, std::uint32_t seats, const SolverState& state, CellMask occupied,
                      CellMask region) const;
  CellMask WalkRegion(const SolverState& state, CellMask occupied) const;
  /// The cells next to `cells` (4-connected), on the board.
  CellMask Around(CellMask cells) const;
  /// `from` and every cell reached from it one 4-connected step at a time through
  /// `passable`: the set Flood reaches, found on whole masks at once.
  CellMask Spread(CellMask from, CellMask passable) const;
  /// The cells whose front or side neighbour lies in `region`: where a passenger standing
  /// in the region may enter a seat (never through its back).
  CellMask EnterableFrom(CellMask region) const;
  /// The cells reached from `from` one 4-connected step at a time through cells that
  /// `enters` accepts, `from` included (breadth first). `parent`, when given, receives the
  /// cell each reached cell was entered from.
  template <typename Enters>
  CellMask Flood(int from, Enters&& enters, std::array<int, kMaxCells>* parent = nullptr) const;
  /// The slots seat `seat` can slide to from its own (included), as ReachableSlots
  /// describes, static or not; `parent` as for Flood.
  CellMask Slide(const SolverState& state, int seat,
                 std::array<int, kMaxCells>* parent = nullptr) const;
  /// One passenger's seat choice for RunPassQuick: claims the cell the game would choose
  /// and returns true, or returns false when the game would refuse the passenger.
  /// `enterable`: the cells a passenger can step into from the walkable region.
  bool ChooseSeatQuick(int colour, std::uint32_t seats, SolverState& state, CellMask occupied,
                       CellMask enterable, bool& gridLoaded);
  /// The seat covering cell, or -1.
  int SeatOn(const SolverState& state, int cell) const;

  const SolverLevel& m_Level;
  const BusGeometry& m_Geometry;
  CellMask m_Board = 0;        // every cell of the grid
  CellMask m_LastColumn = 0;   // the extra column
  CellMask m_FirstColumn = 0;  // column 0
  std::array<std::array<CellMask, 2>, 2>
      m_Allowed{};                               // [isDouble][extraOpen]: slots inside the bounds
  std::vector<std::array<int, 4>> m_Neighbours;  // per cell: above, below, right, left (or -1)
  std::vector<std::uint64_t>
      m_Waiting1;  // colours still waiting in queue 1 from each boarded count
  std::vector<std::uint64_t> m_Waiting2;
  // The seats the front passenger may take, per boarded count of its queue (one bit per
  // seat; the last entry, nobody waiting, none).
  std::vector<std::uint32_t> m_Candidates1;
  std::vector<std::uint32_t> m_Candidates2;
  // The seats no waiting passenger can take, per boarded counts: statics, movable singles
  // and movable doubles, each in list order.
  struct Obstacles {
    std::vector<int> fixed;
    std::vector<int> singles;
    std::vector<int> doubles;
    std::uint32_t movable = 0;  // the singles and doubles, one bit per seat
  };
  const Obstacles& ObstaclesOf(const SolverState& state) const {
    return m_Obstacles[static_cast<std::size_t>(state.boarded1) * (m_Level.queue2.size() + 1) +
                       state.boarded2];
  }
  std::vector<Obstacles> m_Obstacles;  // [boarded1 * (queue2 + 1) + boarded2]
  /// Fills the tables MaySeatAll reads.
  void PrepareSupply();
  /// True when the free seat cells in `usable` can hold the passengers still waiting,
  /// colour by colour (see MaySeatAll).
  bool SupplyFits(const SolverState& state, CellMask usable) const;
  /// The unclaimed cells of the seats in `seats` (one bit per list index).
  CellMask FreeSeatCells(const SolverState& state, std::uint32_t seats) const;
  // For MaySeatAll: the level's passenger colours, the seats of each colour, the static
  // seats, and the passengers of each colour still waiting from each boarded count of each
  // queue ([boarded][colour index]).
  std::vector<int> m_Colours;
  std::vector<std::uint32_t> m_OwnColourSeats;
  std::uint32_t m_StaticSeats = 0;
  std::uint32_t m_SpareStatics = 0;  // static seats of colours no passenger of the level has
  int m_ColourZero = -1;             // the index of colour 0 in m_Colours, or -1
  std::vector<std::vector<std::uint8_t>> m_Need1;
  std::vector<std::vector<std::uint8_t>> m_Need2;
  SeatGrid m_Grid;
  struct SeatCell {
    int seat;
    int cell;
    std::uint8_t claimBit;
  };
  std::vector<SeatCell> m_Reachable;  // scratch of ChooseSeatQuick
  std::vector<BoardSeat> m_Seats;
  std::vector<int> m_Queue1;
  std::vector<int> m_Queue2;
  QueuePassResult m_Pass;
};

}  // namespace game::solver
