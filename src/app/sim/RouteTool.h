#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game::sim {

/// A board description that cannot be run; what() says which field is wrong.
class BoardInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// How deep a board's JSON may nest; a real board nests three levels (the board, its
/// cells, a row of them).
inline constexpr int kMaxBoardDepth = 64;

/// Reads a board's JSON text. Throws BoardInputError for text that is no JSON or nests
/// deeper than kMaxBoardDepth.
nlohmann::json ParseRouteBoard(std::string_view text);

/// Runs the game's own seat choice on one board, one query after another (claims
/// accumulate), and answers each with {"ok", "seat", "route", "cells"}: the result, the
/// chosen seat's index in the seat list (or null), the route as [x, y] cells from the
/// start cell to the seat cell (empty when none), and every cell's state afterwards.
///
/// The board: {"row", "col", "start": [x, y], "cells": [[state, ...], ...] row by row,
/// "seats": [{"seatNumber", "color", "isStatic", "isDouble"}, ...] in the panel's order,
/// "queries": [colour, ...]}. Throws BoardInputError for a board that does not fit.
std::vector<nlohmann::ordered_json> RunRouteQueries(const nlohmann::json& board);

}  // namespace game::sim
