// `seatshuffle-sim route`: any bytes as the board on standard input, handled as the
// program handles it (the JSON read, the queries run, each answer written).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/sim/RouteTool.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  const std::string_view text = fuzz::AsText(data, size);
  nlohmann::json board;
  try {
    board = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception&) {
    return 0;  // "the board is not JSON"
  }
  try {
    for (const auto& answer : game::sim::RunRouteQueries(board)) (void)answer.dump();
  } catch (const game::sim::BoardInputError&) {
    // The program's answer to a board that does not fit; anything else escapes.
  }
  return 0;
}
