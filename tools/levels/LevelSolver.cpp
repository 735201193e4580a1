#include "levels/LevelSolver.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <map>

#include "levels/BoardStepper.h"
#include "levels/StateTable.h"

namespace game::levels {
namespace {

// Actions packed into 16 bits for the state table, by slot: a canonical state may list
// interchangeable seats in another order, but the seat on a slot stays the same seat.
constexpr std::uint16_t kDragBase = 0;       // from * 64 + to
constexpr std::uint16_t kJumpBase = 0x1000;  // + the seat's slot
constexpr std::uint16_t kExtraCode = 0x1FFF;
constexpr std::uint16_t kNoAction = 0xFFFF;

std::uint16_t DragCode(int from, int to) {
  return static_cast<std::uint16_t>(kDragBase + from * 64 + to);
}

PlayerAction DecodeAction(std::uint16_t code) {
  if (code == kExtraCode) return {PlayerAction::Kind::Extra, -1, -1};
  if (code >= kJumpBase) return {PlayerAction::Kind::Jump, code - kJumpBase, -1};
  return {PlayerAction::Kind::Drag, code / 64, code % 64};
}

// A state waiting in the search frontier: its index, and the slot of the seat whose drag
// led to it when that drag sent nobody (dragging the same seat again at once is never
// shorter than dragging it there in the first place).
struct Frontier {
  std::uint32_t index;
  int idleSlot;
};

class Search {
 public:
  Search(const SolverLevel& level, const BusGeometry& geometry, const SolveOptions& options)
      : m_Level(level),
        m_Options(options),
        m_Stepper(level, geometry),
        m_Codec(static_cast<int>(level.seats.size())),
        m_Table(m_Codec.Size()),
        m_Key(static_cast<std::size_t>(m_Codec.Size())) {}

  SolveResult Run() {
    SolveResult result;
    SolverState start = InitialState(m_Level);
    result.seatedBeforeFirstMove = m_Stepper.FrontCanSit(start) && m_Stepper.RunPass(start);
    m_Stepper.Canonicalize(start);
    m_Codec.Encode(start, m_Key.data());
    m_Table.Insert(m_Key.data(), StateTable::kNoParent, kNoAction);
    if (start.Done(m_Level)) {
      result.solved = true;
      result.states = m_Table.Size();
      return result;
    }
    std::vector<Frontier> frontier{{0, -1}};
    std::vector<Frontier> next;
    for (int depth = 0; depth < m_Options.maxActions && !frontier.empty(); ++depth) {
      next.clear();
      for (const Frontier& entry : frontier) {
        if (Expand(entry, next)) {
          result.solved = true;
          result.actions = Path(m_Goal);
          result.states = m_Table.Size();
          return result;
        }
        if (m_Table.Size() > m_Options.maxStates) {
          result.gaveUp = true;
          result.states = m_Table.Size();
          return result;
        }
      }
      // The order within a layer does not change which depth is found first, but the
      // deepest layer is searched only until its first solution: states that have seated
      // more passengers are the likeliest to finish, so they go first.
      std::stable_sort(next.begin(), next.end(), [&](const Frontier& a, const Frontier& b) {
        return Boarded(a.index) > Boarded(b.index);
      });
      frontier.swap(next);
    }
    result.gaveUp = !frontier.empty();
    result.states = m_Table.Size();
    return result;
  }

 private:
  // Expands one state; true when a successor seats the last passenger.
  bool Expand(const Frontier& entry, std::vector<Frontier>& next) {
    const SolverState state = m_Codec.Decode(m_Table.Key(entry.index));
    const int seatCount = static_cast<int>(m_Level.seats.size());
    for (int seat = 0; seat < seatCount; ++seat) {
      const int from = state.slot[static_cast<std::size_t>(seat)];
      if (from == entry.idleSlot) continue;
      CellMask slots = m_Stepper.ReachableSlots(state, seat);
      while (slots != 0) {
        const int slot = std::countr_zero(slots);
        slots &= slots - 1;
        SolverState moved = state;
        BoardStepper::MoveSeat(moved, seat, slot);
        if (Arrive(entry.index, moved, DragCode(from, slot), slot, next)) return true;
      }
    }
    if (m_Options.allowJump && !state.jumpUsed) {
      for (const int seat : m_Stepper.JumpSeats(state)) {
        SolverState jumped = state;
        if (!m_Stepper.Jump(jumped, seat)) continue;
        jumped.jumpUsed = true;
        // The jump fires the board-change pass like a drop does; the passenger already
        // left, so the pass always counts as a change.
        const int slot = state.slot[static_cast<std::size_t>(seat)];
        if (ArriveChanged(entry.index, jumped, static_cast<std::uint16_t>(kJumpBase + slot), next))
          return true;
      }
    }
    if (m_Options.allowExtra && !state.extraOpen) {
      SolverState opened = state;
      BoardStepper::OpenExtra(opened);
      if (Arrive(entry.index, opened, kExtraCode, -1, next)) return true;
    }
    return false;
  }

  // A state after an action, before its pass. Runs the pass when it would send someone.
  bool Arrive(std::uint32_t parent, SolverState& state, std::uint16_t action, int droppedSlot,
              std::vector<Frontier>& next) {
    if (!m_Stepper.FrontCanSit(state)) {
      m_Stepper.Canonicalize(state);
      m_Codec.Encode(state, m_Key.data());
      const auto [index, added] = m_Table.Insert(m_Key.data(), parent, action);
      if (added) next.push_back({index, droppedSlot});
      return false;
    }
    // Remember the state before the pass too, so that another way to it skips the pass.
    SolverState before = state;
    m_Stepper.Canonicalize(before);
    m_Codec.Encode(before, m_Key.data());
    if (!m_Table.Insert(m_Key.data(), parent, action).second) return false;
    m_Stepper.RunPass(state);
    return Settle(parent, state, action, next);
  }

  bool ArriveChanged(std::uint32_t parent, SolverState& state, std::uint16_t action,
                     std::vector<Frontier>& next) {
    if (m_Stepper.FrontCanSit(state)) m_Stepper.RunPass(state);
    return Settle(parent, state, action, next);
  }

  bool Settle(std::uint32_t parent, SolverState& state, std::uint16_t action,
              std::vector<Frontier>& next) {
    m_Stepper.Canonicalize(state);
    m_Codec.Encode(state, m_Key.data());
    const auto [index, added] = m_Table.Insert(m_Key.data(), parent, action);
    if (!added) return false;
    if (state.Done(m_Level)) {
      m_Goal = index;
      return true;
    }
    next.push_back({index, -1});
    return false;
  }

  int Boarded(std::uint32_t index) const {
    const std::uint8_t* key = m_Table.Key(index);
    const auto seats = static_cast<std::size_t>(m_Level.seats.size());
    return key[seats] + key[seats + 1];
  }

  std::vector<PlayerAction> Path(std::uint32_t goal) const {
    std::vector<PlayerAction> actions;
    for (std::uint32_t index = goal; m_Table.Parent(index) != StateTable::kNoParent;
         index = m_Table.Parent(index))
      actions.push_back(DecodeAction(m_Table.Action(index)));
    std::reverse(actions.begin(), actions.end());
    return actions;
  }

  const SolverLevel& m_Level;
  const SolveOptions& m_Options;
  BoardStepper m_Stepper;
  StateCodec m_Codec;
  StateTable m_Table;
  std::vector<std::uint8_t> m_Key;
  std::uint32_t m_Goal = 0;
};

}  // namespace

std::string SeatShortage(const SolverLevel& level) {
  std::map<int, int> need;
  for (const auto* queue : {&level.queue1, &level.queue2})
    for (const int colour : *queue) ++need[colour];
  std::map<int, int> movable;  // cells only this colour (or, for colour 0, colour 0) may take
  std::map<int, int> fixed;    // static cells of the colour, open to colour 0 too
  for (const BoardSeat& seat : level.seats) {
    const int cells = seat.isDouble ? 2 : 1;
    (seat.isStatic && seat.colorNumber != 0 ? fixed : movable)[seat.colorNumber] += cells;
  }
  int spareStatic = 0;
  for (const auto& [colour, cells] : fixed) {
    const int own = movable[colour];
    const int wanted = need.count(colour) ? need[colour] : 0;
    spareStatic += cells - std::max(0, wanted - own);
  }
  for (const auto& [colour, wanted] : need) {
    if (colour == 0) continue;
    const int cells = movable[colour] + fixed[colour];
    if (wanted > cells)
      return fmt::format("colour {} has {} passengers but {} seat cells", colour, wanted, cells);
  }
  if (need.count(0) && need[0] > movable[0] + spareStatic)
    return fmt::format(
        "colour 0 has {} passengers but {} seat cells of colour 0 and {} static cells left over",
        need[0], movable[0], spareStatic);
  return "";
}

int SolveResult::Moves() const {
  return static_cast<int>(std::count_if(actions.begin(), actions.end(), [](const PlayerAction& a) {
    return a.kind == PlayerAction::Kind::Drag;
  }));
}

SolveResult Solve(const SolverLevel& level, const BusGeometry& geometry,
                  const SolveOptions& options) {
  const auto begin = std::chrono::steady_clock::now();
  SolveResult result;
  result.unsolvable = SeatShortage(level);
  if (result.unsolvable.empty()) {
    Search search(level, geometry, options);
    result = search.Run();
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return result;
}

}  // namespace game::levels
