// Runs the board class and the plain reference model side by side on random boards and
// compares every answer and every cell after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/ReferenceBoard.h"
#include "game/board/SeatGrid.h"
#include "platform/core/Log.h"

namespace {

using game::BoardSeat;
using game::MapPointState;
using game::SeatGrid;

// The two lists run in parallel: index i is the same seat in both, so a move has to update both
// entries.
struct RandomBoard {
  reference::Board model;
  std::vector<reference::Seat> modelSeats;  // the panel's list, as the model sees it
  std::vector<BoardSeat> seats;             // the same list for the class
};

// Both ends are included. The standard fixes the generator's numbers but not how a distribution
// uses them, so another standard library may draw different boards from the same seed.
int Pick(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}
bool Chance(std::mt19937& rng, double p) { return std::bernoulli_distribution(p)(rng); }

// The order of the stages matters: seats go on an empty board, then the last column may be locked,
// then some seat cells are claimed, and only then is the start drawn from the cells still free.
RandomBoard MakeBoard(std::mt19937& rng) {
  RandomBoard b;
  reference::Board& m = b.model;
  m.rows = Pick(rng, 3, 8);
  m.cols = Pick(rng, 3, 7);
  std::vector<reference::Seat> placed;
  const int attempts = Pick(rng, 0, m.Cells());
  for (int i = 0; i < attempts; ++i) {
    const int cell = Pick(rng, 0, m.Cells() - 1);
    // A double seat needs a cell to its left in the same row, so column 0 never gets one.
    const bool isDouble = m.XOf(cell) > 0 && Chance(rng, 0.35);
    if (m.state[cell] != reference::kEmpty) continue;
    if (isDouble && m.state[cell - 1] != reference::kEmpty) continue;
    m.state[cell] = reference::kSeat;
    if (isDouble) m.state[cell - 1] = reference::kSeat;
    placed.push_back({cell, Chance(rng, 0.25), isDouble, Pick(rng, 0, 3)});
  }
  std::shuffle(placed.begin(), placed.end(), rng);
  for (const reference::Seat& seat : placed) {
    if (Chance(rng, 0.1)) continue;  // not attached yet: blocks, but is no candidate
    b.modelSeats.push_back(seat);
  }
  if (Chance(rng, 0.5)) {
    // This overwrites seats standing in the column as well. They stay in the list, so the
    // comparison covers candidates whose own cell can no longer be entered.
    for (int y = 0; y < m.rows; ++y) m.state[y * m.cols + m.cols - 1] = reference::kStop;
  }
  for (int cell = 0; cell < m.Cells(); ++cell) {
    // Drawn cell by cell, so a double seat can end up with only one half claimed.
    if (m.state[cell] == reference::kSeat && Chance(rng, 0.15)) m.state[cell] = reference::kStop;
  }
  std::vector<int> freeCells;
  for (int cell = 0; cell < m.Cells(); ++cell) {
    if (m.state[cell] == reference::kEmpty) freeCells.push_back(cell);
  }
  // A free start is favoured so that most passengers get as far as a search. The rest may start on
  // a seat or a Stop cell, which exercises refusal, and this branch also serves a board without
  // free cells, where the index range would be empty.
  m.start = !freeCells.empty() && Chance(rng, 0.7)
                ? freeCells[static_cast<std::size_t>(
                      Pick(rng, 0, static_cast<int>(freeCells.size()) - 1))]
                : Pick(rng, 0, m.Cells() - 1);
  for (const reference::Seat& seat : b.modelSeats) {
    b.seats.push_back({seat.number, seat.isStatic, seat.isDouble, seat.colour});
  }
  return b;
}

SeatGrid GridOf(const reference::Board& m) {
  SeatGrid grid(m.rows, m.cols, m.XOf(m.start), m.YOf(m.start));
  for (int cell = 0; cell < m.Cells(); ++cell) {
    // States are copied directly instead of placing seats, because claimed cells and the locked
    // column cannot be derived from the list.
    grid.GetMapPoint(m.XOf(cell), m.YOf(cell))->State = static_cast<MapPointState>(m.state[cell]);
  }
  return grid;
}

std::string Describe(const reference::Board& m, const std::vector<reference::Seat>& seats) {
  std::ostringstream out;
  out << m.rows << " x " << m.cols << ", start (" << m.XOf(m.start) << ", " << m.YOf(m.start)
      << ")\n";
  for (int y = 0; y < m.rows; ++y) {
    // The state value indexes the string: 0 gives a dot, 1 gives S and 2 gives X.
    for (int x = 0; x < m.cols; ++x) out << ".SX"[m.state[y * m.cols + x]];
    out << "\n";
  }
  for (const reference::Seat& s : seats) {
    out << "seat " << s.number << (s.isDouble ? " double" : "") << (s.isStatic ? " static" : "")
        << " colour " << s.colour << "\n";
  }
  return out.str();
}

void ExpectSameCells(const SeatGrid& grid, const reference::Board& m) {
  for (int cell = 0; cell < m.Cells(); ++cell) {
    // A failed ASSERT leaves only this helper, so the caller has to check for a fatal failure
    // itself.
    ASSERT_EQ(static_cast<int>(grid.GetState(m.XOf(cell), m.YOf(cell))), m.state[cell])
        << "cell (" << m.XOf(cell) << ", " << m.YOf(cell) << ")";
  }
}

// Refused drops log a warning each; keep the run's output readable.
struct QuietConsole {
  // Tied to an object's lifetime so that logging comes back even when an ASSERT leaves the test
  // early.
  QuietConsole() { platform::Log::SetConsoleEnabled(false); }
  ~QuietConsole() { platform::Log::SetConsoleEnabled(true); }
};

TEST(SeatGridModel, AgreesWithThePlainModelOnRandomBoards) {
  const QuietConsole quiet;
  // The fixed seed makes a failing board and step number repeat on the next run.
  std::mt19937 rng(20240611);
  int chosen = 0;
  int refused = 0;
  int unreachable = 0;
  int moved = 0;
  for (int boardIndex = 0; boardIndex < 4000; ++boardIndex) {
    RandomBoard b = MakeBoard(rng);
    SeatGrid grid = GridOf(b.model);
    // One choice object serves all steps of a board, so an index or route left over from an
    // earlier call would show up as a mismatch.
    game::SeatChoice choice;
    for (int step = 0; step < 10; ++step) {
      // Drawn before the action because the model's Choose and Move change its cells; a failure
      // then shows the board that the step started from.
      const std::string before = Describe(b.model, b.modelSeats);
      SCOPED_TRACE(testing::Message() << "board " << boardIndex << " step " << step << "\n"
                                      << before);
      const int action = Pick(rng, 0, 9);
      // Of the ten values, 0 to 5 seat a passenger, 6 to 8 drop a seat and 9 opens the last
      // column. A drop with no listed seats falls through to the opening.
      if (action < 6) {
        const int colour = Pick(rng, 0, 3);
        const reference::Choice expected = b.model.Choose(colour, b.modelSeats);
        const bool answer = grid.FindRightPathByCustomerColorNumber(colour, b.seats, choice);
        SCOPED_TRACE(testing::Message() << "colour " << colour);
        ASSERT_EQ(answer, expected.chosen);
        ASSERT_EQ(choice.outcome == game::SeatChoiceOutcome::RefusedAtStart,
                  expected.refusedAtStart);
        ASSERT_EQ(choice.seatIndex.has_value(), expected.seatIndex != reference::kNone);
        if (choice.seatIndex) {
          ASSERT_EQ(static_cast<int>(*choice.seatIndex), expected.seatIndex);
        }
        std::vector<int> route;
        for (const game::GridCell& cell : choice.route)
          route.push_back(grid.GetSeatNumberByXY(cell.x, cell.y));
        ASSERT_EQ(route, expected.route);
        chosen += expected.chosen;
        refused += expected.refusedAtStart;
        unreachable += !expected.chosen && !expected.refusedAtStart;
      } else if (action < 9 && !b.seats.empty()) {
        const std::size_t which =
            static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(b.seats.size()) - 1));
        const int to = Pick(rng, 0, b.model.Cells() - 1);
        // A copy, not a reference: the list entry is renumbered below, and the old number is still
        // needed to tell a real move from a drop in place.
        const reference::Seat seat = b.modelSeats[which];
        const bool expected = b.model.Move(seat.number, to, seat.isDouble);
        ASSERT_EQ(grid.ChangeSeatCells(seat.number, to, seat.isDouble), expected)
            << "drop on " << to;
        if (expected) {
          b.modelSeats[which].number = to;
          b.seats[which].seatNumber = to;
          // A drop on the seat's own cell succeeds without changing anything, so it is not counted
          // as a move.
          moved += seat.number != to;
        }
      } else {
        grid.SetLastColMapPointState(MapPointState::Empty);
        // The model clears the whole column too, whatever each cell held, while both seat lists
        // stay as they are.
        for (int y = 0; y < b.model.rows; ++y)
          b.model.state[y * b.model.cols + b.model.cols - 1] = reference::kEmpty;
      }
      ExpectSameCells(grid, b.model);
      // Once the two boards differ, later steps would only repeat the same mismatch.
      if (HasFatalFailure()) return;
    }
  }
  // The random boards must exercise every outcome, or the comparison proves little.
  EXPECT_GT(chosen, 4000);
  // Up to 4000 * 10 = 40000 steps are run, about six in ten of them choices. Changing the seed,
  // the odds or the board sizes shifts these counts, so the floors need checking again.
  EXPECT_GT(refused, 1500);
  EXPECT_GT(unreachable, 5000);
  EXPECT_GT(moved, 2500);
}

}  // namespace
