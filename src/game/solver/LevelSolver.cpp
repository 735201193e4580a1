#include "game/solver/LevelSolver.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "game/solver/BoardStepper.h"
#include "game/solver/ChunkedArray.h"
#include "game/solver/StateTable.h"

namespace game::solver {
namespace {

// Actions packed into 16 bits for the state table, by slot: a canonical state may list
// interchangeable seats in another order, but the seat on a slot stays the same seat.
constexpr std::uint16_t kDragBase = 0;       // from * 64 + to
constexpr std::uint16_t kJumpBase = 0x1000;  // + the seat's slot
constexpr std::uint16_t kExtraCode = 0x1FFF;
constexpr std::uint16_t kNoAction = 0xFFFF;
// Inserts ahead at which a coming slot array counts against the byte limit: more than a
// few expansions add.
constexpr std::size_t kGrowthLead = 4096;
// TryAhead spends at most one part in this many of the search's work.
constexpr std::size_t kAheadShare = 4;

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

// One layer of the breadth-first walk, kept by passengers boarded (most first) and in order
// of arrival among equals: the order the layer is expanded in, without a sort at its end.
class Layer {
 public:
  explicit Layer(std::size_t passengers) : m_Buckets(passengers + 1) {}

  void Push(const Frontier& entry, int boarded) {
    m_Buckets[m_Buckets.size() - 1 - static_cast<std::size_t>(boarded)].PushBack(entry);
    ++m_Size;
  }
  std::size_t Size() const { return m_Size; }
  std::size_t Bytes() const {
    std::size_t bytes = 0;
    for (const auto& bucket : m_Buckets) bytes += bucket.Bytes();
    return bytes;
  }
  bool Empty() const { return m_Size == 0; }
  void Clear() {
    for (auto& bucket : m_Buckets) bucket.Clear();
    m_Size = 0;
  }
  void Swap(Layer& other) noexcept {
    m_Buckets.swap(other.m_Buckets);
    std::swap(m_Size, other.m_Size);
  }

  /// The entries in expansion order, one at a time; false once all were taken.
  bool Next(Frontier& entry) {
    while (m_Bucket < m_Buckets.size()) {
      auto& bucket = m_Buckets[m_Bucket];
      if (m_At < bucket.Size()) {
        entry = bucket[m_At++];
        return true;
      }
      ++m_Bucket;
      m_At = 0;
    }
    return false;
  }
  void Rewind() {
    m_Bucket = 0;
    m_At = 0;
  }

 private:
  // Small chunks: most layers are short, and every bucket takes at least one.
  std::vector<ChunkedArray<Frontier, 12>> m_Buckets;
  std::size_t m_Size = 0;
  std::size_t m_Bucket = 0;  // where Next stands
  std::size_t m_At = 0;
};

class Search {
 public:
  Search(const SolverLevel& level, const BusGeometry& geometry, const SolveOptions& options)
      : m_Level(level),
        m_Options(options),
        m_Stepper(level, geometry),
        m_Codec(static_cast<int>(level.seats.size())),
        m_Table(m_Codec.Size()),
        m_Key(static_cast<std::size_t>(m_Codec.Size())),
        m_Frontier(level.Passengers()),
        m_Next(level.Passengers()) {}

  /// Meets the start state; the search is then ready to Step.
  void Begin(SolverState start) {
    m_Result = SolveResult{};
    m_Result.seatedBeforeFirstMove = m_Stepper.FrontCanSit(start) && m_Stepper.RunPassQuick(start);
    m_Stepper.Canonicalize(start);
    m_Codec.Encode(start, m_Key.data());
    m_Table.Insert(m_Key.data(), StateTable::kNoParent, kNoAction);
    m_Frontier.Clear();
    m_Frontier.Rewind();
    m_Frontier.Push(Frontier{0, -1}, start.boarded1 + start.boarded2);
    m_Next.Clear();
    m_Depth = 0;
    m_Candidate = StateTable::kNoParent;
    m_NextBest = 0;
    m_Finished = false;
    if (start.Done(m_Level)) Finish(true);
  }

  /// Expands states until about `work` successors were looked at or the search ended;
  /// true once it has ended. A later call goes on where this one stopped.
  bool Step(std::size_t work) {
    const std::size_t until = m_Work + work;
    while (!m_Finished && m_Work < until) {
      Frontier entry{};
      if (m_Candidate != StateTable::kNoParent) {
        Confirm(entry);
        continue;
      }
      if (!m_Frontier.Next(entry)) {
        // The order within a layer does not change which depth is found first, but the
        // deepest layer is searched only until its first solution: states that have seated
        // more passengers are the likeliest to finish, so they go first (the layer keeps
        // them in that order as they arrive).
        m_Frontier.Swap(m_Next);
        m_NextBest = 0;
        m_Frontier.Rewind();
        m_Next.Clear();
        ++m_Depth;
        if (m_Frontier.Empty() || m_Depth >= m_Options.maxActions) {
          m_Result.gaveUp = !m_Frontier.Empty();
          Finish(false);
          break;
        }
        continue;
      }
      if (m_Depth >= m_Options.maxActions) {
        m_Result.gaveUp = true;
        Finish(false);
        break;
      }
      ++m_Work;
      if (Expand(entry, m_Next)) {
        m_Result.actions = Path(m_Goal);
        Finish(true);
        break;
      }
      m_Result.peakBytes = std::max(m_Result.peakBytes, Bytes());
      // What the next expansions may allocate counts already, so that the limit holds: the
      // table's next slot array once it is due, and a chunk of keys and links.
      if (m_Table.Size() > m_Options.maxStates ||
          Bytes() + m_Table.GrowthBytes(kGrowthLead) + m_Table.ChunkBytes() > m_Options.maxBytes) {
        m_Result.gaveUp = true;
        Finish(false);
      }
    }
    return m_Finished;
  }

  bool Finished() const { return m_Finished; }
  const SolveResult& Result() const { return m_Result; }
  std::size_t States() const { return m_Table.Size(); }

 private:
  std::size_t Bytes() const { return m_Table.Bytes() + m_Frontier.Bytes() + m_Next.Bytes(); }

  void Finish(bool solved) {
    m_Result.peakBytes = std::max(m_Result.peakBytes, Bytes());
    m_Result.solved = solved;
    m_Result.states = m_Table.Size();
    m_Finished = true;
  }

  // A win two actions past the layer being expanded was found (m_Candidate and
  // m_CandidateAction): the layer's states not expanded yet are scanned for a win one action
  // away, without storing anything; the first one found is shorter, and when there is none
  // the candidate is a shortest win. The next layer is never completed, which is where a
  // search spends most of its states.
  void Confirm(Frontier& entry) {
    ++m_Work;
    if (m_Frontier.Next(entry)) {
      if (!WinsInOne(entry)) return;
      m_Result.actions = Path(entry.index);
    } else {
      m_Result.actions = Path(m_Candidate);
      m_WinningAction = m_CandidateAction;
    }
    m_Result.actions.push_back(DecodeAction(m_WinningAction));
    Finish(true);
  }

  // A new state of the next layer that has seated as many passengers as any there so far
  // is tried one action ahead: the likeliest to finish, and one that finishes ends the layer
  // early (see Confirm). Where many states tie (nobody boards for a while), the tries are
  // held to a share of the search's work.
  void TryAhead(const Frontier& entry, int boarded) {
    if (!m_Options.lookAhead || m_Candidate != StateTable::kNoParent || boarded < m_NextBest ||
        m_Depth + 2 > m_Options.maxActions || m_AheadWork * kAheadShare > m_Work)
      return;
    m_NextBest = boarded;
    const std::size_t before = m_Work;
    const bool wins = WinsInOne(entry);
    m_AheadWork += m_Work - before;
    if (!wins) return;
    m_Candidate = entry.index;
    m_CandidateAction = m_WinningAction;
  }

  // True when one action from the state seats the last passenger; the action goes to
  // m_WinningAction. Nothing is stored.
  bool WinsInOne(const Frontier& entry) {
    const SolverState state = m_Codec.Decode(m_Table.Key(entry.index));
    const int seatCount = static_cast<int>(m_Level.seats.size());
    const CellMask occupied = m_Stepper.Occupied(state);
    for (int seat = 0; seat < seatCount; ++seat) {
      const int from = state.slot[static_cast<std::size_t>(seat)];
      if (from == entry.idleSlot) continue;
      CellMask slots = m_Stepper.ReachableSlots(state, seat, occupied);
      ++m_Work;
      if (slots == 0 || !m_Stepper.MaySeatAllMoving(state, occupied, seat)) continue;
      const bool isDouble = m_Level.seats[static_cast<std::size_t>(seat)].isDouble;
      const CellMask others = occupied & ~BoardStepper::Footprint(from, isDouble);
      while (slots != 0) {
        const int slot = std::countr_zero(slots);
        slots &= slots - 1;
        ++m_Work;
        SolverState moved = state;
        BoardStepper::MoveSeat(moved, seat, slot);
        if (!m_Stepper.MaySeatAll(moved, others | BoardStepper::Footprint(slot, isDouble)))
          continue;
        m_Stepper.RunPassQuick(moved);
        if (moved.Done(m_Level)) {
          m_WinningAction = DragCode(from, slot);
          return true;
        }
      }
    }
    if (m_Options.allowJump && !state.jumpUsed) {
      for (const int seat : m_Stepper.JumpSeats(state)) {
        SolverState jumped = state;
        if (!m_Stepper.Jump(jumped, seat)) continue;
        if (m_Stepper.FrontCanSit(jumped)) m_Stepper.RunPassQuick(jumped);
        if (jumped.Done(m_Level)) {
          m_WinningAction =
              static_cast<std::uint16_t>(kJumpBase + state.slot[static_cast<std::size_t>(seat)]);
          return true;
        }
      }
    }
    if (m_Options.allowExtra && !state.extraOpen) {
      SolverState opened = state;
      BoardStepper::OpenExtra(opened);
      if (m_Stepper.MaySeatAll(opened, occupied)) {
        m_Stepper.RunPassQuick(opened);
        if (opened.Done(m_Level)) {
          m_WinningAction = kExtraCode;
          return true;
        }
      }
    }
    return false;
  }

  // Expands one state; true when a successor seats the last passenger.
  bool Expand(const Frontier& entry, Layer& next) {
    const SolverState state = m_Codec.Decode(m_Table.Key(entry.index));
    if (ExpandDrags(entry, state, next)) return true;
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
      if (Arrive(entry.index, opened, m_Stepper.Occupied(opened), kExtraCode, -1, next))
        return true;
    }
    return false;
  }

  // The drags of one state. All their successors are packed and hashed first, so that the
  // table's memory for all of them is on its way before the first is looked up; they are
  // then met in the same order as one at a time.
  bool ExpandDrags(const Frontier& entry, const SolverState& state, Layer& next) {
    const auto stride = static_cast<std::size_t>(m_Codec.Size());
    const int seatCount = static_cast<int>(m_Level.seats.size());
    const CellMask occupied = m_Stepper.Occupied(state);
    // The state's own packed form, copied out: PackDrag reads it while keys are added.
    const std::uint8_t* packed = m_Table.Key(entry.index);
    std::copy(packed, packed + stride, m_Key.begin());
    m_Drags.clear();
    for (int seat = 0; seat < seatCount; ++seat) {
      const int from = state.slot[static_cast<std::size_t>(seat)];
      if (from == entry.idleSlot) continue;
      CellMask slots = m_Stepper.ReachableSlots(state, seat, occupied);
      const bool isDouble = m_Level.seats[static_cast<std::size_t>(seat)].isDouble;
      const CellMask others = occupied & ~BoardStepper::Footprint(from, isDouble);
      while (slots != 0) {
        const int slot = std::countr_zero(slots);
        slots &= slots - 1;
        SolverState moved = state;
        BoardStepper::MoveSeat(moved, seat, slot);
        Drag& drag = m_Drags.emplace_back();
        drag.seat = static_cast<std::uint8_t>(seat);
        drag.slot = static_cast<std::uint8_t>(slot);
        drag.action = DragCode(from, slot);
        drag.passes =
            m_Stepper.FrontCanSit(moved, others | BoardStepper::Footprint(slot, isDouble));
        // A drag that sends someone is remembered before its pass too, so that another way
        // to the same board skips the pass.
        if (m_DragKeys.size() < m_Drags.size() * stride) m_DragKeys.resize(m_Drags.size() * stride);
        std::uint8_t* key = &m_DragKeys[(m_Drags.size() - 1) * stride];
        m_Stepper.PackDrag(m_Key.data(), state, seat, slot, key, stride);
        drag.hash = m_Table.Hash(key);
        m_Table.Prefetch(drag.hash);
      }
    }
    m_Work += m_Drags.size();
    for (std::size_t k = 0; k < m_Drags.size(); ++k) {
      const Drag& drag = m_Drags[k];
      const auto [index, added] =
          m_Table.Insert(&m_DragKeys[k * stride], drag.hash, entry.index, drag.action);
      if (!added) continue;
      if (!drag.passes) {
        PushNext(next, {index, drag.slot}, state.boarded1 + state.boarded2);
        continue;
      }
      SolverState moved = state;
      BoardStepper::MoveSeat(moved, drag.seat, drag.slot);
      m_Stepper.RunPassQuick(moved);
      if (Settle(entry.index, moved, drag.action, next)) return true;
    }
    return false;
  }

  // A state after an action, before its pass. Runs the pass when it would send someone.
  // `occupied` is Occupied(state).
  bool Arrive(std::uint32_t parent, SolverState& state, CellMask occupied, std::uint16_t action,
              int droppedSlot, Layer& next) {
    if (!m_Stepper.FrontCanSit(state, occupied)) {
      m_Stepper.Canonicalize(state);
      m_Codec.Encode(state, m_Key.data());
      const auto [index, added] = m_Table.Insert(m_Key.data(), parent, action);
      if (added) PushNext(next, {index, droppedSlot}, state.boarded1 + state.boarded2);
      return false;
    }
    // Remember the state before the pass too, so that another way to it skips the pass.
    SolverState before = state;
    m_Stepper.Canonicalize(before);
    m_Codec.Encode(before, m_Key.data());
    if (!m_Table.Insert(m_Key.data(), parent, action).second) return false;
    m_Stepper.RunPassQuick(state);
    return Settle(parent, state, action, next);
  }

  bool ArriveChanged(std::uint32_t parent, SolverState& state, std::uint16_t action, Layer& next) {
    if (m_Stepper.FrontCanSit(state)) m_Stepper.RunPassQuick(state);
    return Settle(parent, state, action, next);
  }

  bool Settle(std::uint32_t parent, SolverState& state, std::uint16_t action, Layer& next) {
    m_Stepper.Canonicalize(state);
    m_Codec.Encode(state, m_Key.data());
    const auto [index, added] = m_Table.Insert(m_Key.data(), parent, action);
    if (!added) return false;
    if (state.Done(m_Level)) {
      m_Goal = index;
      return true;
    }
    PushNext(next, {index, -1}, state.boarded1 + state.boarded2);
    return false;
  }

  void PushNext(Layer& next, const Frontier& entry, int boarded) {
    next.Push(entry, boarded);
    TryAhead(entry, boarded);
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
  std::vector<std::uint8_t> m_Key;  // one packed state: the one expanded, or one met
  // The drags of the state being expanded, and their packed successors (stride bytes each).
  struct Drag {
    std::uint64_t hash = 0;
    std::uint16_t action = 0;
    std::uint8_t seat = 0;
    std::uint8_t slot = 0;
    bool passes = false;  // the pass after the drop would send someone
  };
  std::vector<Drag> m_Drags;
  std::vector<std::uint8_t> m_DragKeys;
  std::uint32_t m_Goal = 0;
  // Where the breadth-first walk stands: the layer being expanded (and the entry to
  // expand next), the next one, and the layer's depth.
  Layer m_Frontier;
  Layer m_Next;
  int m_Depth = 0;
  int m_NextBest = 0;  // the most passengers boarded in a state of the next layer so far
  // A win two actions past the layer being expanded, waiting for Confirm: the state it is
  // one action from, and that action.
  std::uint32_t m_Candidate = StateTable::kNoParent;
  std::uint16_t m_CandidateAction = kNoAction;
  std::uint16_t m_WinningAction = kNoAction;  // WinsInOne's answer
  bool m_Finished = false;
  std::size_t m_Work = 0;       // successors looked at so far (the unit of Step's work)
  std::size_t m_AheadWork = 0;  // the part of it spent by TryAhead
  SolveResult m_Result;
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

struct SolveSearch::Impl {
  Impl(const SolverLevel& level, const BusGeometry& geometry, const SolveOptions& given)
      : options(given), search(level, geometry, options) {}
  SolveOptions options;
  Search search;
};

SolveSearch::SolveSearch(const SolverLevel& level, const BusGeometry& geometry,
                         const SolveOptions& options, const SolverState& start) {
  const std::string shortage = SeatShortage(level);
  if (!shortage.empty()) {
    m_Shortage.unsolvable = shortage;
    return;
  }
  m_Impl = std::make_unique<Impl>(level, geometry, options);
  m_Impl->search.Begin(start);
}

SolveSearch::~SolveSearch() = default;

bool SolveSearch::Step(std::size_t work) { return !m_Impl || m_Impl->search.Step(work); }

bool SolveSearch::Finished() const { return !m_Impl || m_Impl->search.Finished(); }

const SolveResult& SolveSearch::Result() const {
  return m_Impl ? m_Impl->search.Result() : m_Shortage;
}

std::size_t SolveSearch::States() const { return m_Impl ? m_Impl->search.States() : 0; }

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
    search.Begin(InitialState(level));
    search.Step(std::numeric_limits<std::size_t>::max() / 2);
    result = search.Result();
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return result;
}

}  // namespace game::solver
