/*
 * Turns a solver search into the hint the player sees. Update drives it: it fingerprints the
 * board, drops what was known when the fingerprint changes, starts a search when one is due, polls
 * the runner, takes the finished answer once and then judges it again frame by frame. m_BoardKey
 * ties the answer to its board, so code that calls Stop in mid-update has to carry the key across.
 * Begin must come first, because the stored level decides which boosters count and whether time
 * matters.
 */
#include "game/ui/AutoHint.h"

#include <algorithm>
#include <chrono>

#include "game/actors/Customer.h"
#include "game/actors/CustomerCtrl.h"
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/progress/Constant.h"
#include "platform/engine/Engine.h"
#include "platform/framework/settings/Settings.h"

namespace game {
namespace {

// Null customers and those without data are skipped, so the result can be shorter than the queue
// and its indices need not match the queue's.
std::vector<int> Colours(const std::vector<Customer*>& queue) {
  std::vector<int> colours;
  for (const Customer* customer : queue)
    if (customer && customer->GetCustomerData())
      colours.push_back(customer->GetCustomerData()->CustomerType());
  return colours;
}

/// The passenger the move seats at once and the walk, on a copy of the board.
void FillWalk(const SeatGrid& live, std::span<const BoardSeat> seats,
              const std::vector<int>& front1, const std::vector<int>& front2, GuideMove& move) {
  // The live grid is only read; the move is tried on this copy, filled cell by cell with the
  // current states.
  SeatGrid trial(live.Row(), live.Col(), live.StartCell().x, live.StartCell().y);
  for (int y = 0; y < live.Row(); ++y)
    for (int x = 0; x < live.Col(); ++x) trial.GetMapPoint(x, y)->State = live.GetState(x, y);
  std::vector<BoardSeat> moved(seats.begin(), seats.end());
  // seatIndex must already be in range, which TakeAnswer checks before it calls this.
  const bool isDouble = moved[move.seatIndex].isDouble;
  // Queue 0 means that the move lets neither front passenger sit down; it stays so when the trial
  // move fails or no path is found.
  move.queue = 0;
  if (!trial.ChangeSeatCells(move.fromSeatNumber, move.toSeatNumber, isDouble)) return;
  // The path search takes both the grid and the seat list, so the move has to be made in both
  // before it runs.
  moved[move.seatIndex].seatNumber = move.toSeatNumber;
  SeatChoice choice;
  // Queue 1 is tried first, so when both front passengers could sit, the route shown is that of
  // queue 1.
  for (const auto& [queue, colours] : {std::pair{1, &front1}, std::pair{2, &front2}}) {
    if (colours->empty()) continue;
    if (trial.FindRightPathByCustomerColorNumber(colours->front(), moved, choice) &&
        choice.seatIndex) {
      move.queue = queue;
      move.takenSeatIndex = *choice.seatIndex;
      move.route = choice.route;
      return;
    }
  }
}

}  // namespace

bool AutoHint::IsOn() {
  // The stored flag means "off", so a player with no saved setting reads false and gets the hint.
  return !GameEntry::Setting().GetBool(Constant::Setting::AutoHintOff, false);
}

void AutoHint::StoreOn(bool on) {
  GameEntry::Setting().SetBool(Constant::Setting::AutoHintOff, !on);
}

// Stop leaves the level, the idle clock and the showing flag alone, so they are set here.
void AutoHint::Begin(int level) {
  m_Level = level;
  m_Idle = 0.0f;
  m_Showing = false;
  Stop();
}

// Clearing the key makes the next BoardChanged report a change, since a real key is never empty.
// Callers that stay on the same board save the key first and put it back.
void AutoHint::Stop() {
  m_Runner.Stop();
  m_AnswerTaken = false;
  m_SearchPending = false;
  m_BoardKey.clear();
  m_Move.reset();
  m_Says = Say::Nothing;
  m_LineAnchor = GuideAnchor::Board;
  m_Booster = solver::HintBooster::None;
  m_BoostersUnknown = false;
}

std::string_view AutoHint::LineKey() const {
  // Judge moves the anchor off the board only when it has a booster to point at, so the anchor
  // also selects the wording.
  const bool booster = m_LineAnchor != GuideAnchor::Board;
  switch (m_Says) {
    case Say::NoWin:
      if (m_Booster == solver::HintBooster::Jump) return "Hint.NoWinJump";
      if (m_Booster == solver::HintBooster::Extra) return "Hint.NoWinExtra";
      return m_BoostersUnknown ? "Hint.NoWinWithout" : "Hint.NoWin";
    case Say::NoTime:
      return booster ? "Hint.NoTimeFreeze" : "Hint.NoTime";
    case Say::TooHard:
      return "Hint.TooHard";
    case Say::Nothing:
    case Say::Move:
      break;
  }
  return "";
}

void AutoHint::Update(SeatPanel& panel, CustomerCtrl& ctrl, const ProcedureGame& procedure,
                      bool pressed, float realElapseSeconds, bool searchWanted, bool eager) {
  // The idle clock runs while the player could move a seat; a touch resets it.
  if (pressed) {
    m_Idle = 0.0f;
  } else if (procedure.IsPlay() && !procedure.CurrentSeat()) {
    // While a seat is held or passengers walk, the clock keeps its value; it neither runs nor
    // resets.
    m_Idle += realElapseSeconds;
  }
  // Set before the early returns below, so a touch takes the hint down even on frames that do no
  // search work.
  m_Showing = IsOn() && m_Idle >= kIdleSeconds;

  if (!searchWanted || !panel.Grid()) {
    if (m_Runner.Busy() || m_Runner.Answer()) Stop();
    return;
  }
  // Passengers walking: the board is about to change again, and a seat cannot be dragged.
  if (!procedure.IsPlay()) return;
  if (BoardChanged(panel, ctrl, procedure)) {
    // What was known is for another board.
    std::vector<int> key = std::move(m_BoardKey);
    // Stop would also clear the key BoardChanged has just stored. Without the save and restore
    // around it, every frame would look like a new board and the search would keep restarting.
    Stop();
    m_BoardKey = std::move(key);
    m_SearchPending = true;
  }
  // If the idle clock is already past the limit, the search starts in the same frame in which the
  // change was seen.
  if (m_SearchPending && (eager || m_Idle >= kSearchIdleSeconds)) {
    m_SearchPending = false;
    StartSearch(panel, ctrl, procedure);
  }
  // Every frame: a finished answer comes in, and a cancelled worker that is done is joined.
  const auto started = std::chrono::steady_clock::now();
  m_Runner.Poll(m_Runner.Busy() ? FrameShare() : 0.0);
  m_LastShareSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!m_AnswerTaken && m_Runner.Answer()) TakeAnswer(panel, ctrl);
  // Judged again each frame because the remaining time changes while the answer does not: a shown
  // move can turn into NoTime.
  Judge(procedure);
}

// Builds the key as cell states row by row, then seat numbers, both queues' colours and two
// booster flags. The scratch vector is a member so that its memory can be reused from frame to
// frame.
bool AutoHint::BoardChanged(SeatPanel& panel, CustomerCtrl& ctrl, const ProcedureGame& procedure) {
  const SeatGrid& grid = *panel.Grid();
  std::vector<int>& key = m_KeyScratch;
  key.clear();
  for (int y = 0; y < grid.Row(); ++y)
    for (int x = 0; x < grid.Col(); ++x) key.push_back(static_cast<int>(grid.GetState(x, y)));
  for (const BoardSeat& seat : panel.BoardSeats()) key.push_back(seat.seatNumber);
  for (const auto& queue : {ctrl.CustomerQueue1(), ctrl.CustomerQueue2()}) {
    // The marker keeps the queues apart: {3},{5} gives -1 3 -1 5 while {3,5},{} gives -1 3 5 -1.
    // Without it both would read 3 5.
    key.push_back(-1);
    for (const int colour : Colours(queue)) key.push_back(colour);
  }
  key.push_back(procedure.IsUseExtra() ? 1 : 0);
  key.push_back(procedure.IsUseJump() ? 1 : 0);
  if (key == m_BoardKey) return false;
  m_BoardKey.swap(key);
  return true;
}

void AutoHint::StartSearch(SeatPanel& panel, CustomerCtrl& ctrl, const ProcedureGame& procedure) {
  std::vector<int> key = std::move(m_BoardKey);
  // Ends any earlier search and its answer; the key is carried across as in Update.
  Stop();
  m_BoardKey = std::move(key);
  const SeatGrid& grid = *panel.Grid();
  std::vector<platform::Vec3> areas;
  const int cells = grid.Row() * grid.Col();
  // The loop below reads areas 0 to cells - 1, so a grid of 5 by 4 needs 20; with fewer, no search
  // starts.
  if (panel.SeatAreaCount() < cells) return;
  for (int n = 0; n < cells; ++n) areas.push_back(panel.GetSeatAreaPosByIndex(n));
  const std::vector<int> waiting1 = Colours(ctrl.CustomerQueue1());
  const std::vector<int> waiting2 = Colours(ctrl.CustomerQueue2());
  std::optional<solver::HintBoard> board =
      solver::MakeHintBoard(grid, panel.BoardSeats(), waiting1, waiting2, std::move(areas),
                            procedure.IsUseExtra(), procedure.IsUseJump());
  if (!board) return;
  board->jumpAtHand = m_Level >= Constant::Game::JumpRule.unlockLevel;
  board->extraAtHand = m_Level >= Constant::Game::ExtraRule.unlockLevel;
  m_Runner.Start(std::move(*board));
}

// Needs a finished answer, as it dereferences it unchecked; Update tests for one first.
void AutoHint::TakeAnswer(SeatPanel& panel, CustomerCtrl& ctrl) {
  m_AnswerTaken = true;
  const solver::HintAnswer& answer = *m_Runner.Answer();
  m_Booster = answer.booster;
  m_BoostersUnknown = answer.gaveUp;
  // The index is signed, so it is tested for a negative value before the cast, which would turn -1
  // into a huge number. If a test fails, m_Move stays empty and Judge says nothing.
  if (answer.kind == solver::HintAnswer::Kind::Move && answer.seatIndex >= 0 &&
      static_cast<std::size_t>(answer.seatIndex) < panel.BoardSeats().size()) {
    GuideMove move;
    move.seatIndex = static_cast<std::size_t>(answer.seatIndex);
    move.fromSeatNumber = answer.fromSlot;
    move.toSeatNumber = answer.toSlot;
    move.dragPath = answer.dragPath;
    FillWalk(*panel.Grid(), panel.BoardSeats(), Colours(ctrl.CustomerQueue1()),
             Colours(ctrl.CustomerQueue2()), move);
    m_Move = std::move(move);
  }
}

double AutoHint::FrameShare() const {
  if (m_Runner.GetMode() == HintRunner::Mode::Worker) return 0.0;
  // The last tick's work includes the search's own share, which is taken out first. With 13 ms of
  // work, 3 of them search, own work is 10 and the share is 2 ms; with 5 ms of own work, the 7
  // left are cut to 4.
  const double ownWork = GameEntry::Engine().LastTickWorkSeconds() - m_LastShareSeconds;
  return std::clamp(kFrameWorkCeilingSeconds - ownWork, 0.0, kFrameBudgetSeconds);
}

void AutoHint::Judge(const ProcedureGame& procedure) {
  m_Says = Say::Nothing;
  m_LineAnchor = GuideAnchor::Board;
  const std::optional<solver::HintAnswer>& answer = m_Runner.Answer();
  if (!m_AnswerTaken || !answer) return;
  if (answer->kind == solver::HintAnswer::Kind::Unknown && answer->gaveUp) {
    m_Says = Say::TooHard;  // the search reached its limit: say so rather than nothing
    return;
  }
  // The anchor follows the booster the solver named; with neither Jump nor Extra it stays on the
  // board.
  if (answer->kind == solver::HintAnswer::Kind::NoWin) {
    m_Says = Say::NoWin;
    if (m_Booster == solver::HintBooster::Jump) m_LineAnchor = GuideAnchor::BtnJump;
    if (m_Booster == solver::HintBooster::Extra) m_LineAnchor = GuideAnchor::BtnExtra;
    return;
  }
  if (answer->kind != solver::HintAnswer::Kind::Move || !m_Move) return;
  // A timed level's clock may be too short for the moves still needed (before the first
  // move it has not started, and the whole time is left).
  const bool timed = m_Level >= Constant::Game::FirstTimedLevel;
  // With 12 moves left the limit is 12 seconds: 11.5 remaining gives NoTime, exactly 12 still
  // shows the move.
  if (timed && procedure.RemainTime() < static_cast<float>(answer->moves) * kSecondsPerMove) {
    m_Says = Say::NoTime;
    if (m_Level >= Constant::Game::FreezeRule.unlockLevel && !procedure.IsUseFreeze())
      m_LineAnchor = GuideAnchor::BtnFreeze;
    return;
  }
  m_Says = Say::Move;
}

}  // namespace game
