#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/board/BoardSeat.h"
#include "game/board/SeatGrid.h"
#include "game/solver/BusGeometry.h"
#include "game/solver/LevelSolver.h"
#include "game/solver/SolverLevel.h"

namespace game::solver {

/// The board as it stands, in the solver's terms: the seats where they are now (so the
/// level's seat numbers are today's), only the passengers still waiting, the cells already
/// claimed, and the boosters used.
struct HintBoard {
  SolverLevel level;
  SolverState state;
  BusGeometry geometry;
  /// The boosters the player could still use here (unlocked, not used up): only those are
  /// tried when no win is left without one.
  bool jumpAtHand = true;
  bool extraAtHand = true;
};

/// Builds the hint's board from the live grid and seat list; none when the board does not
/// fit the solver's packing (cells, seats, queue lengths) or a seat lies off the grid.
/// `areas`: the world position of every seat area, by seat number.
std::optional<HintBoard> MakeHintBoard(const SeatGrid& grid, std::span<const BoardSeat> seats,
                                       std::span<const int> waiting1, std::span<const int> waiting2,
                                       std::vector<platform::Vec3> areas, bool extraOpen,
                                       bool jumpUsed);

/// The booster a stuck player may use instead.
enum class HintBooster { None, Jump, Extra };

/// What the hint says about a board.
struct HintAnswer {
  enum class Kind {
    Move,     // drag seat `seatIndex` from fromSlot to toSlot: the first move of a shortest win
    NoWin,    // no win without a booster; `booster` helps when not None
    Unknown,  // the search gave up (too many states) or nobody is waiting
  };
  Kind kind = Kind::Unknown;
  int seatIndex = -1;
  int fromSlot = -1;
  int toSlot = -1;
  std::vector<int> dragPath;  // the slots the drag passes, fromSlot first, toSlot last
  int moves = 0;              // Move: the fewest seat moves to a win, this one included
  HintBooster booster = HintBooster::None;
  std::size_t states = 0;     // states the searches met, all together
  std::size_t peakBytes = 0;  // the most memory one of the searches held
  /// A search reached its limit of states or bytes: Unknown then, or NoWin with no booster
  /// named when a booster's search gave up (so whether it would help is not known).
  bool gaveUp = false;
};

/// The hint's search, a piece at a time: the plain fewest-moves search first; when it
/// proves there is no win, one search with the Jump booster (unless used) and one with the
/// Extra booster (unless open), to name the one that helps.
class HintSearch {
 public:
  /// Searches at most this many states per search before giving up.
  static constexpr std::size_t kMaxStates = 3'000'000;
  /// And at most this much memory per search (its state table and layers), so a phone
  /// keeps its memory for the game.
  static constexpr std::size_t kMaxBytes = std::size_t{48} << 20;
  /// The searches look one action ahead (SolveOptions::lookAhead): the same fewest moves,
  /// found without completing the layer after the win, so sooner and in less memory.
  static constexpr bool kLookAhead = true;

  /// Drops any search under way and starts one on `board`.
  void Start(HintBoard board);
  /// Forgets the search and its answer.
  void Stop();
  /// Goes on for about `work` successor states (see SolveSearch::Step); true once the
  /// answer is there.
  bool Step(std::size_t work);
  bool Busy() const { return m_Phase != Phase::Idle && m_Phase != Phase::Done; }
  const std::optional<HintAnswer>& Answer() const { return m_Answer; }

 private:
  enum class Phase { Idle, Plain, Jump, Extra, Done };
  void Enter(Phase phase);
  void Conclude(const SolveResult& result);

  std::unique_ptr<HintBoard> m_Board;  // kept in place: the search refers to it
  std::unique_ptr<SolveSearch> m_Search;
  Phase m_Phase = Phase::Idle;
  std::size_t m_States = 0;
  std::size_t m_PeakBytes = 0;
  bool m_GaveUp = false;
  std::optional<HintAnswer> m_Answer;
};

/// The whole answer at once (for tools, tests and the benchmark).
HintAnswer FindHint(const HintBoard& board);

}  // namespace game::solver
