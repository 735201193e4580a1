/*
 * Plays a list of drags and boosters from a level's start on BoardStepper, refusing impossible
 * ones and timing how long passengers walk. ReplaySolution settles the starting board with one
 * pass; then each action changes the same SolverState, a pass runs over it, and a ReplayStep
 * records the result. Order matters: a drag's path is taken before the seat moves, the board
 * picture after the pass. NeededSeconds turns the drag count and summed walks into a player's
 * time.
 */
#include "levels/LevelReplay.h"

#include <fmt/format.h>

#include <algorithm>

#include "levels/SolverLevelFromDesign.h"

namespace game::levels {
namespace {

// An index past the end gives the last slot, so two such indexes lie at distance zero. The list
// must not be empty; HolderWalk checks that first.
const platform::Vec3& SlotAt(const std::vector<platform::Vec3>& slots, int index) {
  return slots[static_cast<std::size_t>(std::min<int>(index, static_cast<int>(slots.size()) - 1))];
}

// Seconds the pass keeps play paused: the callback holder's walk from its slot (through
// the slots in front of it, one step per passenger sent before it), to the door cell and
// along its route.
double HolderWalk(const QueuePassResult& pass, const BusGeometry& geometry) {
  if (!pass.holder) return 0.0;
  // If two others of its queue were sent first, the holder starts at slot 2 and walks 2 to 1, 1 to
  // 0, then on to the route's first cell.
  int before = 0;
  const QueueSend& holder = pass.sends[*pass.holder];
  for (std::size_t i = 0; i < *pass.holder; ++i) {
    if (pass.sends[i].queue == holder.queue) ++before;
  }
  double distance = holder.length;
  const std::vector<platform::Vec3>& slots = holder.queue == 1 ? geometry.slots1 : geometry.slots2;
  if (geometry.slotsKnown && !slots.empty() && !holder.path.empty()) {
    for (int k = before; k > 0; --k)
      distance += glm::distance(SlotAt(slots, k), SlotAt(slots, k - 1));
    distance += glm::distance(SlotAt(slots, 0), holder.path.front());
  }
  return distance / kWalkSpeed;
}

std::string ActionName(const PlayerAction& action) {
  switch (action.kind) {
    case PlayerAction::Kind::Drag:
      return fmt::format("drag from slot {} to {}", action.fromSlot, action.toSlot);
    case PlayerAction::Kind::Jump:
      return fmt::format("jump onto the seat on slot {}", action.fromSlot);
    case PlayerAction::Kind::Extra:
      return "extra column";
  }
  return "action";
}

}  // namespace

// With 4 drags at 5 seconds and 6.5 seconds of walking this gives 3 * 5 + 6.5 = 21.5. Boosters add
// no move time, only the walks of their passes.
double Replay::NeededSeconds(double moveSeconds) const {
  return std::max(0, moves - 1) * moveSeconds + walkSeconds;
}

Replay ReplaySolution(const SolverLevel& level, const BusGeometry& geometry,
                      const std::vector<PlayerAction>& actions) {
  Replay replay;
  replay.slotsKnown = geometry.slotsKnown;
  BoardStepper stepper(level, geometry);
  SolverState state = InitialState(level);
  QueuePassResult pass;
  // Passengers who can sit at once do so here; this walk stays out of walkSeconds because the
  // countdown has not started.
  stepper.RunPass(state, &pass);
  for (const PlayerAction& action : actions) {
    ReplayStep step;
    step.action = action;
    switch (action.kind) {
      case PlayerAction::Kind::Drag: {
        const int seat = stepper.SeatNumbered(state, action.fromSlot);
        const bool inRange = seat >= 0 && action.toSlot >= 0 && action.toSlot < level.Cells();
        // The range test comes first, so a slot off the board never reaches CellBit.
        if (!inRange || (stepper.ReachableSlots(state, seat) & CellBit(action.toSlot)) == 0) {
          replay.error = fmt::format("the {} is not possible", ActionName(action));
          return replay;
        }
        step.path = stepper.SlotPath(state, seat, action.toSlot);
        BoardStepper::MoveSeat(state, seat, action.toSlot);
        ++replay.moves;
        break;
      }
      case PlayerAction::Kind::Jump: {
        const int seat = stepper.SeatNumbered(state, action.fromSlot);
        const std::vector<int> offered = stepper.JumpSeats(state);
        // Jump changes the state, so it is tried last, once the booster is known to be unused and
        // the seat is among those offered.
        if (state.jumpUsed || std::find(offered.begin(), offered.end(), seat) == offered.end() ||
            !stepper.Jump(state, seat)) {
          replay.error = fmt::format("the {} is not possible", ActionName(action));
          return replay;
        }
        state.jumpUsed = true;
        break;
      }
      case PlayerAction::Kind::Extra:
        if (state.extraOpen) {
          replay.error = "the extra column is already open";
          return replay;
        }
        BoardStepper::OpenExtra(state);
        break;
    }
    stepper.RunPass(state, &pass);
    step.sent = static_cast<int>(pass.sends.size());
    step.holderWalk = HolderWalk(pass, geometry);
    replay.walkSeconds += step.holderWalk;
    step.board = BoardPicture(level, state);
    replay.steps.push_back(std::move(step));
  }
  replay.valid = state.Done(level);
  if (!replay.valid) replay.error = "passengers are still waiting after the last action";
  return replay;
}

std::vector<std::string> BoardPicture(const SolverLevel& level, const SolverState& state) {
  std::vector<std::string> cells(static_cast<std::size_t>(level.Cells()));
  for (int cell = 0; cell < level.Cells(); ++cell)
    cells[static_cast<std::size_t>(cell)] =
        (cell % level.col == level.col - 1 && !state.extraOpen) ? "##" : "..";
  for (std::size_t i = 0; i < level.seats.size(); ++i) {
    const BoardSeat& seat = level.seats[i];
    const char kind = seat.isDouble ? (seat.isStatic ? 'D' : 'd') : (seat.isStatic ? 'S' : 's');
    const char colour = static_cast<char>('0' + seat.colorNumber % 10);
    const int own = state.slot[i];
    // Claim value 1 marks the seat's own cell, value 2 a double's other half at own - 1, one
    // column nearer the door and so drawn to its right.
    cells[static_cast<std::size_t>(own)] = {(state.claims[i] & 1) ? 'x' : kind, colour};
    if (seat.isDouble)
      cells[static_cast<std::size_t>(own - 1)] = {(state.claims[i] & 2) ? 'x' : kind, colour};
  }
  std::vector<std::string> rows;
  for (int y = 0; y < level.row; ++y) {
    std::string line;
    for (int x = level.col - 1; x >= 0; --x) {
      if (!line.empty()) line += ' ';
      line += cells[static_cast<std::size_t>(x + y * level.col)];
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

}  // namespace game::levels
