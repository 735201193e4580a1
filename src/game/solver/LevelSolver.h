#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/solver/BusGeometry.h"
#include "game/solver/SolverLevel.h"

namespace game::solver {

/// One action of the player.
struct PlayerAction {
  enum class Kind { Drag, Jump, Extra };
  Kind kind = Kind::Drag;
  int fromSlot = -1;  // the seat number of the seat dragged (Drag) or jumped onto (Jump)
  int toSlot = -1;    // the seat area the seat is dropped on (Drag)
  bool operator==(const PlayerAction&) const = default;
};

struct SolveOptions {
  bool allowJump = false;   // the Jump booster may be used once
  bool allowExtra = false;  // the Extra booster may be used once
  int maxActions = 40;
  std::size_t maxStates = 4'000'000;  // the search gives up beyond this many states
};

struct SolveResult {
  bool solved = false;
  bool gaveUp = false;                 // stopped at maxStates or maxActions without an answer
  bool seatedBeforeFirstMove = false;  // the pass after the panel's show already sent someone
  std::string unsolvable;  // why no search was needed: the seats cannot hold the passengers
  std::vector<PlayerAction> actions;  // a shortest solution, in order
  std::size_t states = 0;             // distinct states met
  double seconds = 0.0;

  /// Seat moves in the solution (boosters not counted).
  int Moves() const;
};

/// Why the seats can never hold the passengers, or "" when they can: each colour needs its
/// own seat cells, and colour 0 takes colour-0 cells and the static cells the other colours
/// leave over.
std::string SeatShortage(const SolverLevel& level);

/// Breadth-first search over board states for the fewest actions that seat every
/// passenger: each action is a drag of one movable seat to a slot its footprint can reach
/// (or a booster, when allowed), followed by the board-change pass exactly as the game
/// runs it. Exact: the first solution found has the fewest actions.
SolveResult Solve(const SolverLevel& level, const BusGeometry& geometry,
                  const SolveOptions& options = {});

}  // namespace game::solver
