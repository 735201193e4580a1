// The move the guiding hand shows, found on bare boards.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardPictures.h"
#include "game/board/GuideMove.h"

namespace game {
namespace {

/// A board drawn row by row from the front, entered at (0, 0): '.' free floor, a digit a
/// movable seat of that colour, a letter a static seat ('a' colour 0, 'b' colour 1, ...).
struct Board {
  explicit Board(const std::vector<std::string>& rows)
      : grid(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), 0, 0) {
    for (int y = 0; y < grid.Row(); ++y)
      for (int x = 0; x < grid.Col(); ++x) {
        const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        if (c == '.') continue;
        const bool isStatic = c >= 'a';
        const int colour = isStatic ? c - 'a' : c - '0';
        seats.push_back({grid.GetSeatNumberByXY(x, y), isStatic, false, colour});
      }
    board_test::PlaceSeats(grid, seats);
  }
  SeatGrid grid;
  std::vector<BoardSeat> seats;
};

struct Case {
  const char* name;
  std::vector<std::string> rows;
  std::optional<int> front1;
  std::optional<int> front2;
  // The expected move: the seat by the cell it stands on, the slot by its cell, the turns
  // of the drag by their cells.
  GridCell seat;
  GridCell slot;
  int queue;
  std::size_t walk;  // cells of the passenger's route
  std::vector<GridCell> drag;
};

// The colour 1 seat below is shut in on three sides, and a passenger never enters a seat
// from behind (from the row below it).
const std::vector<std::string> kShutIn = {"..2..", ".212.", "....."};

TEST(GuideMove, FindsTheMoveThatSeatsAFrontPassenger) {
  const Case cases[] = {
      // Every blocker could move one step aside too; carrying the passenger's own seat one
      // step down, where it is entered from the side, comes first.
      {"own seat carried", kShutIn, 1, std::nullopt, {2, 1}, {2, 2}, 1, 5, {{2, 1}, {2, 2}}},
      // The same for queue 2 when queue 1's front has no seat of its colour at all.
      {"second queue", kShutIn, 7, 1, {2, 1}, {2, 2}, 2, 5, {{2, 1}, {2, 2}}},
      // No one-step move helps: the shortest that does takes a blocker round through the
      // entrance cell, where it may not stay (a seat of another colour there refuses the
      // passenger).
      {"blocker taken round",
       {"....", "2222", ".1..", "...."},
       1,
       std::nullopt,
       {0, 1},
       {1, 0},
       1,
       4,
       {{0, 1}, {0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board(c.rows);
    const auto before = board_test::Picture(board.grid);
    const std::optional<GuideMove> move =
        FindGuideMove(board.grid, board.seats, c.front1, c.front2);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(board.seats[move->seatIndex].seatNumber, move->fromSeatNumber);
    EXPECT_EQ(board.grid.GetXYBySeatNumber(move->fromSeatNumber), c.seat);
    EXPECT_EQ(board.grid.GetXYBySeatNumber(move->toSeatNumber), c.slot);
    EXPECT_EQ(move->queue, c.queue);
    EXPECT_EQ(move->route.size(), c.walk);
    EXPECT_EQ(move->route.front(), (GridCell{0, 0}));
    std::vector<GridCell> drag;
    for (const int slot : move->dragPath) drag.push_back(board.grid.GetXYBySeatNumber(slot));
    EXPECT_EQ(drag, c.drag);
    EXPECT_EQ(board_test::Picture(board.grid), before) << "the trials must not touch the board";
  }
}

TEST(GuideMove, TheMoveWorksWhenTheGameMakesIt) {
  for (const auto& rows : {kShutIn, std::vector<std::string>{"....", "2222", ".1..", "...."}}) {
    Board board(rows);
    const std::optional<GuideMove> move = FindGuideMove(board.grid, board.seats, 1, std::nullopt);
    ASSERT_TRUE(move.has_value());
    ASSERT_TRUE(board.grid.ChangeSeatCells(move->fromSeatNumber, move->toSeatNumber, false));
    board.seats[move->seatIndex].seatNumber = move->toSeatNumber;
    SeatChoice choice;
    ASSERT_TRUE(board.grid.FindRightPathByCustomerColorNumber(1, board.seats, choice));
    EXPECT_EQ(choice.seatIndex, move->takenSeatIndex);
    EXPECT_EQ(choice.route, move->route);
  }
}

TEST(GuideMove, NoneWhenNoSingleMoveSeatsAnyone) {
  struct NoMoveCase {
    const char* name;
    std::vector<std::string> rows;
    std::optional<int> front1;
  };
  const NoMoveCase cases[] = {
      {"no seat of the colour", kShutIn, 5},
      {"no one waiting", kShutIn, std::nullopt},
      // The seat could reach the entrance cell only through the seats that wall it in.
      {"entrance walled in by movable seats", {".21", "22.", "..."}, 1},
      {"everything fixed", {".ab", "a..", "..."}, 1},
  };
  for (const NoMoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board(c.rows);
    EXPECT_FALSE(FindGuideMove(board.grid, board.seats, c.front1, std::nullopt));
  }
}

TEST(GuideMove, TheCellsToKeepInSightAreTheWalkTheSeatAndTheSlot) {
  Board board(kShutIn);
  const std::optional<GuideMove> move = FindGuideMove(board.grid, board.seats, 1, std::nullopt);
  ASSERT_TRUE(move.has_value());
  const std::vector<GridCell> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 2}};
  EXPECT_EQ(GuideMoveCells(board.grid, board.seats, *move), expected);
}

}  // namespace
}  // namespace game
