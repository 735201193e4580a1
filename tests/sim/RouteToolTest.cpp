/*
 * Plays passenger queries on a 3 x 4 JSON board through RunRouteQueries and pins the seat, route
 * and cells it answers, then breaks single values of that board and checks that a BoardInputError
 * names what is wrong. Tests start from kBoard, parsed afresh by Board, so an edit in one cannot
 * reach another. Queries of one run share the board: a seat claimed by one is gone for those after
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/RouteTool.h"

namespace game::sim {
namespace {

nlohmann::json Board(const char* text) { return nlohmann::json::parse(text); }

// 3 rows x 4 columns, entrance at the front-left cell, the extra column (x = 3) locked:
//   y0:  .  .  .  #
//   y1:  S  .  S  #      S: seats 4 and 6, colour 1
//   y2:  .  S  .  #      S: seat 9, colour 2
constexpr const char* kBoard = R"({
  "row": 3, "col": 4, "start": [0, 0],
  "cells": [[0, 0, 0, 2], [1, 0, 1, 2], [0, 1, 0, 2]],
  "seats": [{"seatNumber": 4, "color": 1}, {"seatNumber": 6, "color": 1, "isStatic": true},
            {"seatNumber": 9, "color": 2}],
  "queries": [1, 1, 1, 2]
})";

TEST(RouteTool, AnswersEachQueryOnTheBoardTheEarlierOnesLeft) {
  const auto answers = RunRouteQueries(Board(kBoard));
  ASSERT_EQ(answers.size(), 4u);

  // The seat is an index into the seats list, not a seatNumber: index 0 is seatNumber 4, at x = 4
  // % 4 = 0, y = 4 / 4 = 1. Route points are [x, y] while cells are rows, so the claimed cell is
  // cells[1][0], which turns from 1 to 2. Comparing the dump pins the key order as well.
  EXPECT_EQ(
      answers[0].dump(),
      R"({"ok":true,"seat":0,"route":[[0,0],[0,1]],"cells":[[0,0,0,2],[2,0,1,2],[0,1,0,2]]})");
  // The nearer seat is claimed, so the second passenger of colour 1 goes on to seat 6.
  EXPECT_EQ(answers[1]["seat"], 1);
  // Going over (2, 0) takes as many steps, so this text also pins which of the two paths is
  // chosen.
  EXPECT_EQ(answers[1]["route"].dump(), "[[0,0],[1,0],[1,1],[2,1]]");
  // No colour-1 seat is left: refused, nothing changes.
  EXPECT_EQ(answers[2].dump(),
            R"({"ok":false,"seat":null,"route":[],"cells":[[0,0,0,2],[2,0,2,2],[0,1,0,2]]})");
  // Seat 9 is reached from its front (1, 1), never through its back.
  EXPECT_EQ(answers[3]["route"].dump(), "[[0,0],[1,0],[1,1],[1,2]]");
  EXPECT_EQ(answers[3]["cells"].dump(), "[[0,0,0,2],[2,0,2,2],[0,2,0,2]]");
}

// The seat nearest the entrance, index 0, is not static and is passed over; index 1 is the only
// one marked isStatic.
TEST(RouteTool, ColourZeroAlsoTakesStaticSeatsOfOtherColours) {
  nlohmann::json board = Board(kBoard);
  // nlohmann::json reads the braces as a list, so this is the array [0], not the number 0.
  board["queries"] = {0};
  const auto answers = RunRouteQueries(board);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["seat"], 1);
}

TEST(RouteTool, ASeatOfAnotherColourOnTheStartCellTurnsEveryoneAway) {
  nlohmann::json board = Board(kBoard);
  // The cell state and the seat entry change together: the 1 marks a seat on the start cell, and
  // the entry with seatNumber 0 gives that seat its colour.
  board["cells"][0][0] = 1;
  board["seats"].push_back({{"seatNumber", 0}, {"color", 2}});
  board["queries"] = {1};
  const auto answers = RunRouteQueries(board);
  EXPECT_EQ(answers[0]["ok"], false);
  EXPECT_EQ(answers[0]["route"].dump(), "[]");
}

struct BadBoard {
  const char* field;  // JSON pointer of the value replaced
  const char* value;  // the replacement
  const char* fragment;
};

class RouteToolRejects : public ::testing::TestWithParam<BadBoard> {};

TEST_P(RouteToolRejects, ABoardThatDoesNotFitWithTheFieldNamed) {
  const BadBoard& bad = GetParam();
  nlohmann::json board = Board(kBoard);
  // operator[] with a pointer adds a missing key, which the isDouble case needs because kBoard has
  // no such field; at() would throw there.
  board[nlohmann::json::json_pointer(bad.field)] = nlohmann::json::parse(bad.value);
  try {
    RunRouteQueries(board);
    // FAIL() records the failure and returns from the test without throwing, so the handler below
    // does not see it.
    FAIL() << "accepted " << bad.field << " = " << bad.value;
  } catch (const BoardInputError& error) {
    EXPECT_NE(std::string(error.what()).find(bad.fragment), std::string::npos) << error.what();
  }
}

// Each case breaks one value and leaves the rest of kBoard valid. The limits follow from its size:
// with 4 columns x runs from 0 to 3, so [4, 0] is outside, and 3 x 4 cells are numbered 0 to 11,
// so seatNumber 12 names none.
INSTANTIATE_TEST_SUITE_P(
    Fields, RouteToolRejects,
    ::testing::Values(BadBoard{"/row", "0", "not possible"},
                      BadBoard{"/col", "\"4\"", "col must be a whole number"},
                      BadBoard{"/start", "[4, 0]", "outside the 3 x 4 board"},
                      BadBoard{"/start", "[0]", "start must be [x, y]"},
                      BadBoard{"/cells/1", "[0, 0]", "cells row 1 must hold 4 states"},
                      BadBoard{"/cells/2/1", "3", "states are 0 Empty, 1 Seat, 2 Stop"},
                      BadBoard{"/seats/0/seatNumber", "12", "names no cell"},
                      BadBoard{"/seats/0/isDouble", "true", "a double seat cannot stand"},
                      BadBoard{"/seats/1/isStatic", "1", "must be true or false"},
                      BadBoard{"/queries", "{}", "queries must be a list"},
                      BadBoard{"/queries/0", "1.5", "queries[0] must be a whole number"}));

TEST(RouteTool, AMissingFieldIsNamed) {
  nlohmann::json board = Board(kBoard);
  board.erase("seats");
  // The inner handler checks the exact text and rethrows, so that EXPECT_THROW still sees the
  // exception and its type.
  EXPECT_THROW(
      {
        try {
          RunRouteQueries(board);
        } catch (const BoardInputError& error) {
          EXPECT_STREQ(error.what(), "board: 'seats' is missing");
          throw;
        }
      },
      BoardInputError);
}

TEST(RouteTool, ABoardNestedPastTheLimitIsRefusedAndValuesAreQuotedShort) {
  std::string deep = R"({"row": 3, "col": 4, "start": )";
  for (int i = 0; i < 100000; ++i) deep += '[';
  for (int i = 0; i < 100000; ++i) deep += ']';
  deep += "}";
  try {
    ParseRouteBoard(deep);
    FAIL() << "a board nested 100000 deep was read";
  } catch (const BoardInputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "the board nests deeper than " + std::to_string(kMaxBoardDepth) + " levels");
  }
  // Text cut off in the middle must raise the same error type as a bad board, not the JSON
  // library's own parse error.
  EXPECT_THROW(ParseRouteBoard("{\"row\": "), BoardInputError);
  EXPECT_EQ(ParseRouteBoard(kBoard), Board(kBoard));

  // A deep or long value reaching the board's reader, past the parse, is quoted short.
  nlohmann::json start = nlohmann::json::array();
  // Wraps the array from the inside out, moving it at each step, so no pass copies the nesting
  // built so far.
  for (int i = 0; i < 100000; ++i) {
    nlohmann::json outer = nlohmann::json::array();
    outer.push_back(std::move(start));
    start = std::move(outer);
  }
  std::vector<nlohmann::json> values;  // filled by moves: a copy of a deep value would recurse
  values.push_back(std::move(start));
  values.push_back(std::string(100000, 'x'));
  for (nlohmann::json& value : values) {
    nlohmann::json board = Board(kBoard);
    board["start"] = std::move(value);
    try {
      RunRouteQueries(board);
      FAIL() << "a start of no two numbers was taken";
    } catch (const BoardInputError& error) {
      // rfind with position 0 matches only at the very start, so this is a prefix test.
      EXPECT_EQ(std::string(error.what()).rfind("start must be [x, y], not ", 0), 0u);
      EXPECT_LT(std::string(error.what()).size(), 120u) << error.what();
    }
  }
}

}  // namespace
}  // namespace game::sim
