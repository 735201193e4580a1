/*
 * Turns a JSON board into a seat grid and a seat list, runs colour queries on them and returns one
 * JSON answer per query. ParseRouteBoard yields the parsed text; RunRouteQueries checks each value
 * as it reads it, so the first search starts only after the whole board has passed. A failed check
 * ends in Fail, whose BoardInputError text names the field. The queries of one call share one
 * grid, which makes their order part of the result, while each call builds its own grid.
 */
#include "app/sim/RouteTool.h"

#include <fmt/format.h>

#include "app/sim/SimState.h"
#include "game/board/BoardSeat.h"
#include "game/board/SeatGrid.h"
#include "platform/scene/JsonText.h"

namespace game::sim {

namespace {

// Bounds each side, so row * col is at most 64 * 64 = 4096 and cannot overflow an int.
constexpr int kMaxSide = 64;

[[noreturn]] void Fail(const std::string& message) { throw BoardInputError(message); }

// The result is a reference into the object, so it must not outlive the board. A key present with
// a null value counts as found; the caller's type check then refuses it.
const nlohmann::json& Field(const nlohmann::json& object, const char* name,
                            const std::string& where) {
  const auto it = object.find(name);
  if (it == object.end()) Fail(fmt::format("{0}: '{1}' is missing", where, name));
  return *it;
}

int IntField(const nlohmann::json& value, const std::string& what) {
  // Only JSON integers pass: 3 is taken, while 3.0 and a quoted "3" are refused.
  if (!value.is_number_integer())
    Fail(fmt::format("{0} must be a whole number, not {1}", what, platform::JsonExcerpt(value)));
  const auto number = value.get<long long>();
  // The limit is tested before the cast to int: 1000000 passes and 1000001 fails.
  if (number < -1000000 || number > 1000000)
    Fail(fmt::format("{0} {1} is out of range", what, number));
  return static_cast<int>(number);
}

// An absent flag reads as false, but one that is present must be a boolean: 0, 1 or null throws.
bool BoolField(const nlohmann::json& object, const char* name, const std::string& where) {
  const auto it = object.find(name);
  if (it == object.end()) return false;
  if (!it->is_boolean())
    Fail(fmt::format("{0}: '{1}' must be true or false, not {2}", where, name,
                     platform::JsonExcerpt(*it)));
  return it->get<bool>();
}

}  // namespace

nlohmann::json ParseRouteBoard(std::string_view text) {
  nlohmann::json board;
  std::string parseError;
  // Fail does not return, so TooDeep cannot run on into the next case. NotJson leaves the switch
  // for the last Fail, which adds the parser's own message.
  switch (platform::ParseJsonWithinDepth(text, kMaxBoardDepth, board, &parseError)) {
    case platform::JsonParseResult::Parsed:
      return board;
    case platform::JsonParseResult::TooDeep:
      Fail(fmt::format("the board nests deeper than {0} levels", kMaxBoardDepth));
    case platform::JsonParseResult::NotJson:
      break;
  }
  Fail("the board is not JSON: " + parseError);
}

std::vector<nlohmann::ordered_json> RunRouteQueries(const nlohmann::json& board) {
  if (!board.is_object()) Fail("the board must be a JSON object");
  const int row = IntField(Field(board, "row", "board"), "row");
  const int col = IntField(Field(board, "col", "board"), "col");
  if (row < 1 || col < 1 || row > kMaxSide || col > kMaxSide)
    Fail(fmt::format("a board of {0} rows x {1} columns is not possible (1 to {2} each)", row, col,
                     kMaxSide));

  const nlohmann::json& start = Field(board, "start", "board");
  if (!start.is_array() || start.size() != 2)
    Fail(fmt::format("start must be [x, y], not {0}", platform::JsonExcerpt(start)));
  const int startX = IntField(start[0], "start x");
  const int startY = IntField(start[1], "start y");
  // x counts columns and y counts rows: with 2 rows and 5 columns, [4, 1] fits and [1, 4] does
  // not.
  if (startX < 0 || startX >= col || startY < 0 || startY >= row)
    Fail(
        fmt::format("start [{0}, {1}] lies outside the {2} x {3} board", startX, startY, row, col));

  SeatGrid grid(row, col, startX, startY);
  const nlohmann::json& cells = Field(board, "cells", "board");
  if (!cells.is_array() || static_cast<int>(cells.size()) != row)
    Fail(fmt::format("cells must hold {0} rows", row));
  for (int y = 0; y < row; ++y) {
    const nlohmann::json& line = cells[static_cast<std::size_t>(y)];
    if (!line.is_array() || static_cast<int>(line.size()) != col)
      Fail(fmt::format("cells row {0} must hold {1} states", y, col));
    for (int x = 0; x < col; ++x) {
      const int state =
          IntField(line[static_cast<std::size_t>(x)], fmt::format("cell ({0}, {1})", x, y));
      // Must come before the cast below, which would turn any number into a MapPointState.
      if (state < 0 || state > 2)
        Fail(fmt::format("cell ({0}, {1}) has state {2}; states are 0 Empty, 1 Seat, 2 Stop", x, y,
                         state));
      grid.GetMapPoint(x, y)->State = static_cast<MapPointState>(state);
    }
  }

  std::vector<BoardSeat> seats;
  const nlohmann::json& seatList = Field(board, "seats", "board");
  if (!seatList.is_array()) Fail("seats must be a list");
  for (std::size_t i = 0; i < seatList.size(); ++i) {
    const std::string where = fmt::format("seats[{0}]", i);
    const nlohmann::json& entry = seatList[i];
    if (!entry.is_object()) Fail(where + " must be an object");
    BoardSeat seat;
    seat.seatNumber = IntField(Field(entry, "seatNumber", where), where + " seatNumber");
    seat.colorNumber = IntField(Field(entry, "color", where), where + " color");
    seat.isStatic = BoolField(entry, "isStatic", where);
    seat.isDouble = BoolField(entry, "isDouble", where);
    if (seat.seatNumber < 0 || seat.seatNumber >= row * col)
      Fail(fmt::format("{0}: seat number {1} names no cell of the {2} x {3} board", where,
                       seat.seatNumber, row, col));
    // The remainder is the column: with 4 columns, seat number 8 gives 0 and is refused, while 9
    // gives 1 and passes.
    if (seat.isDouble && seat.seatNumber % col == 0)
      Fail(fmt::format("{0}: a double seat cannot stand on seat number {1} in column 0", where,
                       seat.seatNumber));
    seats.push_back(seat);
  }

  const nlohmann::json& queries = Field(board, "queries", "board");
  if (!queries.is_array()) Fail("queries must be a list of colours");
  // The colours are all read before the first search, so a bad last entry throws before any query
  // has run.
  std::vector<int> colours;
  for (std::size_t i = 0; i < queries.size(); ++i)
    colours.push_back(IntField(queries[i], fmt::format("queries[{0}]", i)));

  std::vector<nlohmann::ordered_json> answers;
  SeatChoice choice;
  for (const int colour : colours) {
    const bool ok = grid.FindRightPathByCustomerColorNumber(colour, seats, choice);
    nlohmann::ordered_json answer;
    nlohmann::ordered_json route = nlohmann::ordered_json::array();
    // Each pair of numbers becomes an array of two. Starting from array() keeps an empty route as
    // [] instead of null.
    for (const GridCell& cell : choice.route) route.push_back({cell.x, cell.y});
    answer["ok"] = ok;
    answer["seat"] = choice.seatIndex ? nlohmann::ordered_json(*choice.seatIndex)
                                      : nlohmann::ordered_json(nullptr);
    answer["route"] = std::move(route);
    // Taken inside the loop, before the next query can change the grid again.
    answer["cells"] = CellStates(grid);
    answers.push_back(std::move(answer));
  }
  return answers;
}

}  // namespace game::sim
