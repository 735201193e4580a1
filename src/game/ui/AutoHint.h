#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/board/GuideMove.h"
#include "game/solver/HintSearch.h"
#include "game/ui/GuidanceTopics.h"
#include "game/ui/HintRunner.h"

namespace game {

class CustomerCtrl;
class ProcedureGame;
class SeatPanel;

/// The hint that is always right: the solver's next move from the board as it stands. The
/// search runs on a worker thread (HintRunner), or in the single-threaded browser build on
/// what each frame leaves of its time, so that no frame takes longer. For the automatic
/// hint it starts once the player has been idle kSearchIdleSeconds, so a player who keeps
/// moving costs no search (nor its memory), and the answer is there when the hint shows
/// after kIdleSeconds without a touch; it goes at the next touch, and the settings can turn
/// it off. A guide that shows moves all along searches each board at once.
class AutoHint {
 public:
  /// Seconds without a touch before the hint shows by itself.
  static constexpr float kIdleSeconds = 20.0f;
  /// Seconds without a touch before the automatic hint's search starts: the hardest
  /// boards take about two seconds of search, a quarter of each frame's time.
  static constexpr float kSearchIdleSeconds = 10.0f;
  /// Without a worker thread: wall-clock seconds of search per frame at most...
  static constexpr double kFrameBudgetSeconds = 0.004;
  /// ...and only what the frame's own work leaves below this.
  static constexpr double kFrameWorkCeilingSeconds = 0.012;
  /// The least time a seat move takes a quick player: with less time left per move still
  /// needed, the level cannot be won in time.
  static constexpr float kSecondsPerMove = 1.0f;

  /// What the hint has to say.
  enum class Say { Nothing, Move, NoWin, NoTime, TooHard };

  /// The stored switch (on unless the player turned it off).
  static bool IsOn();
  static void StoreOn(bool on);

  /// A new level attempt: the clock starts at zero and nothing is known.
  void Begin(int level);
  /// Once a frame while the level is in play. `searchWanted`: whether anyone will look at
  /// the answer (the automatic hint is on, or the level's guide shows moves); `eager`: a
  /// changed board is searched at once, not after kSearchIdleSeconds (the guide's moves).
  void Update(SeatPanel& panel, CustomerCtrl& ctrl, const ProcedureGame& procedure, bool pressed,
              float realElapseSeconds, bool searchWanted, bool eager);
  /// Forgets the search (the level left play).
  void Stop();

  /// The automatic hint is up: idle long enough, the switch on.
  bool Showing() const { return m_Showing; }
  Say Says() const { return m_Says; }
  /// The move to show, once the search has found one on this board.
  const std::optional<GuideMove>& Move() const { return m_Move; }
  /// The line to show instead of a move (a dictionary key), and the booster button it
  /// points at, if any.
  std::string_view LineKey() const;
  GuideAnchor LineAnchor() const { return m_LineAnchor; }
  bool Searching() const { return m_Runner.Busy(); }
  float IdleSeconds() const { return m_Idle; }
  const std::optional<solver::HintAnswer>& Answer() const { return m_Runner.Answer(); }

 private:
  /// True when the board differs from the one the search runs on (and remembers it).
  bool BoardChanged(SeatPanel& panel, CustomerCtrl& ctrl, const ProcedureGame& procedure);
  void StartSearch(SeatPanel& panel, CustomerCtrl& ctrl, const ProcedureGame& procedure);
  void TakeAnswer(SeatPanel& panel, CustomerCtrl& ctrl);
  void Judge(const ProcedureGame& procedure);
  /// The game thread's search time this frame: what the last frame's own work left.
  double FrameShare() const;

  int m_Level = 0;
  float m_Idle = 0.0f;
  bool m_Showing = false;
  HintRunner m_Runner;
  double m_LastShareSeconds = 0.0;  // the search's time on the game thread, last frame
  bool m_AnswerTaken = false;
  std::vector<int> m_BoardKey;
  bool m_SearchPending = false;  // the board changed; its search waits for the idle time
  std::vector<int> m_KeyScratch;
  std::optional<GuideMove> m_Move;
  Say m_Says = Say::Nothing;
  GuideAnchor m_LineAnchor = GuideAnchor::Board;
  solver::HintBooster m_Booster = solver::HintBooster::None;
  bool m_BoostersUnknown = false;  // no win without one, but a booster's search gave up
  bool m_FreezeAtHand = false;
};

}  // namespace game
