#pragma once

#include <cstddef>
#include <limits>
#include <memory>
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
  /// States of the next layer are tried one action ahead, so that a search may end before
  /// the layer is complete: as few actions, often far fewer states, but maybe another of
  /// the shortest solutions (the level tool keeps the full layers' choice).
  bool lookAhead = false;
  /// The search gives up once its state table and layers hold more than this many bytes.
  std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
};

struct SolveResult {
  bool solved = false;
  bool gaveUp = false;                 // stopped at maxStates or maxActions without an answer
  bool seatedBeforeFirstMove = false;  // the pass after the panel's show already sent someone
  std::string unsolvable;  // why no search was needed: the seats cannot hold the passengers
  std::vector<PlayerAction> actions;  // a shortest solution, in order
  std::size_t states = 0;             // distinct states met
  std::size_t peakBytes = 0;          // the most memory the search's table and layers held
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

/// The same search, run a piece at a time from any state of the level (seats moved,
/// cells claimed, passengers sent, boosters used), so that a caller with one thread can
/// spread it over frames. Holds its state table: one search, then drop it.
class SolveSearch {
 public:
  /// Both references must outlive the search.
  SolveSearch(const SolverLevel& level, const BusGeometry& geometry, const SolveOptions& options,
              const SolverState& start);
  ~SolveSearch();
  SolveSearch(const SolveSearch&) = delete;
  SolveSearch& operator=(const SolveSearch&) = delete;

  /// Goes on until about `work` more successor states were looked at or the search ended;
  /// true once ended.
  bool Step(std::size_t work);
  bool Finished() const;
  /// Complete once Finished.
  const SolveResult& Result() const;
  std::size_t States() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;  // none when the seats cannot hold the passengers
  SolveResult m_Shortage;
};

}  // namespace game::solver
