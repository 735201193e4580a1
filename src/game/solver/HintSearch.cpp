/*
 * Turns a live board into the solver's terms and searches it in slices for the first move of a
 * shortest win, or for a booster that makes one possible. Start takes the board over and opens the
 * plain phase; Step advances the one search in progress, and when that ends Conclude either stores
 * the answer or enters a booster phase. Each phase searches afresh from the same stored board,
 * which must outlive the search that refers to it.
 */
#include "game/solver/HintSearch.h"

#include <algorithm>
#include <limits>

#include "game/solver/BoardStepper.h"

namespace game::solver {

std::optional<HintBoard> MakeHintBoard(const SeatGrid& grid, std::span<const BoardSeat> seats,
                                       std::span<const int> waiting1, std::span<const int> waiting2,
                                       std::vector<platform::Vec3> areas, bool extraOpen,
                                       bool jumpUsed) {
  const int cells = grid.Row() * grid.Col();
  if (grid.Row() < 1 || grid.Col() < 1 || cells > kMaxCells ||
      seats.size() > static_cast<std::size_t>(kMaxSeats) || waiting1.size() > kMaxQueue ||
      waiting2.size() > kMaxQueue || areas.size() != static_cast<std::size_t>(cells))
    return std::nullopt;
  HintBoard board;
  SolverLevel& level = board.level;
  level.row = grid.Row();
  level.col = grid.Col();
  level.start = grid.StartCell();
  level.queue1.assign(waiting1.begin(), waiting1.end());
  level.queue2.assign(waiting2.begin(), waiting2.end());
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const BoardSeat& seat = seats[i];
    const int n = seat.seatNumber;
    // A double seat also covers n - 1, which from column 0 would wrap into the row above: with 4
    // columns, slot 8 would claim cell 7.
    if (n < 0 || n >= cells || (seat.isDouble && n % level.col == 0)) return std::nullopt;
    level.seats.push_back(seat);
    board.state.slot[i] = static_cast<std::uint8_t>(n);
    // A claimed cell is Stop; in the locked column every cell is, claimed or not.
    const auto claimed = [&](int cell) {
      const int x = cell % level.col;
      const int y = cell / level.col;
      return grid.GetState(x, y) == MapPointState::Stop && (extraOpen || x != level.col - 1);
    };
    // Bit 0 stands for the seat's own cell and bit 1 for the cell to its left, so a full double
    // seat has 3.
    std::uint8_t claims = claimed(n) ? 1 : 0;
    if (seat.isDouble && claimed(n - 1)) claims |= 2;
    board.state.claims[i] = claims;
  }
  board.state.extraOpen = extraOpen;
  board.state.jumpUsed = jumpUsed;
  board.geometry.row = level.row;
  board.geometry.col = level.col;
  board.geometry.areas = std::move(areas);
  board.geometry.source = "the live board";
  return board;
}

void HintSearch::Start(HintBoard board) {
  Stop();
  m_Board = std::make_unique<HintBoard>(std::move(board));
  if (m_Board->level.Passengers() == 0) {
    m_Answer = HintAnswer{};
    m_Phase = Phase::Done;
    return;
  }
  Enter(Phase::Plain);
}

void HintSearch::Stop() {
  // The search goes before the board, because it holds references into it.
  m_Search.reset();
  m_Board.reset();
  m_Phase = Phase::Idle;
  m_States = 0;
  m_PeakBytes = 0;
  m_GaveUp = false;
  m_Answer.reset();
}

void HintSearch::Enter(Phase phase) {
  m_Phase = phase;
  SolveOptions options;
  options.maxStates = kMaxStates;
  options.maxBytes = kMaxBytes;
  options.lookAhead = kLookAhead;
  // At most one booster is allowed per search, so a win found in a booster phase can be credited
  // to that booster.
  options.allowJump = phase == Phase::Jump;
  options.allowExtra = phase == Phase::Extra;
  m_Search.reset();  // one state table at a time
  m_Search =
      std::make_unique<SolveSearch>(m_Board->level, m_Board->geometry, options, m_Board->state);
}

bool HintSearch::Step(std::size_t work) {
  // A search that ends within the piece hands the rest to the next one in the next call.
  if (Busy() && m_Search->Step(work)) Conclude(m_Search->Result());
  return m_Phase == Phase::Done;
}

void HintSearch::Conclude(const SolveResult& result) {
  // States add up over the phases, but bytes take the maximum, since the searches never hold their
  // tables at the same time.
  m_States += result.states;
  m_PeakBytes = std::max(m_PeakBytes, result.peakBytes);
  m_GaveUp = m_GaveUp || result.gaveUp;
  HintAnswer answer;
  answer.states = m_States;
  answer.peakBytes = m_PeakBytes;
  answer.gaveUp = m_GaveUp;
  // Resetting the search also destroys `result`, which lives inside it, so the answer must hold
  // copies by now and nothing may read `result` afterwards.
  const auto done = [&](HintAnswer&& final) {
    m_Search.reset();
    m_Answer = std::move(final);
    m_Phase = Phase::Done;
  };
  if (m_Phase == Phase::Plain) {
    if (result.solved && !result.actions.empty()) {
      const PlayerAction& first = result.actions.front();
      answer.kind = HintAnswer::Kind::Move;
      answer.fromSlot = first.fromSlot;
      answer.toSlot = first.toSlot;
      answer.moves = result.Moves();
      BoardStepper stepper(m_Board->level, m_Board->geometry);
      // Actions name slots, because canonical states may reorder interchangeable seats; the
      // untouched live state gives the list index back.
      answer.seatIndex = stepper.SeatNumbered(m_Board->state, first.fromSlot);
      if (answer.seatIndex >= 0)
        answer.dragPath = stepper.SlotPath(m_Board->state, answer.seatIndex, first.toSlot);
      done(std::move(answer));
      return;
    }
    if (result.solved || result.gaveUp) {  // nothing left to do, or no proof either way
      done(std::move(answer));
      return;
    }
  } else if (result.solved) {
    answer.kind = HintAnswer::Kind::NoWin;
    answer.booster = m_Phase == Phase::Jump ? HintBooster::Jump : HintBooster::Extra;
    done(std::move(answer));
    return;
  }
  // No win so far: try the boosters still at hand, in the order the levels bring them.
  if (m_Phase == Phase::Plain && m_Board->jumpAtHand && !m_Board->state.jumpUsed) {
    Enter(Phase::Jump);
  } else if (m_Phase != Phase::Extra && m_Board->extraAtHand && !m_Board->state.extraOpen) {
    Enter(Phase::Extra);
  } else {
    answer.kind = HintAnswer::Kind::NoWin;
    done(std::move(answer));
  }
}

HintAnswer FindHint(const HintBoard& board) {
  HintSearch search;
  search.Start(board);
  // One call finishes at most one search, so this can take three rounds. A quarter of the range
  // leaves room for the search to add its work so far without wrapping.
  while (!search.Step(std::numeric_limits<std::size_t>::max() / 4)) {
  }
  return *search.Answer();
}

}  // namespace game::solver
