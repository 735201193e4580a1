/*
 * Turns a level design and its seat layout into the form the solver searches. The size limits are
 * tested before any seat is placed, because the masks that catch overlapping seats have one bit
 * per cell. Seats are then added one by one, the two passenger queues last, and the first
 * violation ends the conversion with its reason in why.
 */
#include "levels/SolverLevelFromDesign.h"

#include <fmt/format.h>

namespace game::levels {

std::optional<SolverLevel> MakeSolverLevel(const LevelDesign& design, const DRSeatPanel& layout,
                                           std::string& why) {
  SolverLevel level;
  level.row = layout.RowNum();
  level.col = layout.ColNum();
  level.start = {layout.StartPos1X(), layout.StartPos1Y()};
  if (level.Cells() > kMaxCells) {
    why = fmt::format("the solver packs at most {} cells; layout {} has {} x {}", kMaxCells,
                      design.seatPanelNumber, level.row, level.col);
    return std::nullopt;
  }
  if (design.seatData.size() > static_cast<std::size_t>(kMaxSeats)) {
    why = fmt::format("the solver handles at most {} seats; the level has {}", kMaxSeats,
                      design.seatData.size());
    return std::nullopt;
  }
  if (design.customerSiralistesi.size() > kMaxQueue ||
      design.customerSiralistesi2.size() > kMaxQueue) {
    why = fmt::format("the solver handles at most {} passengers per queue", kMaxQueue);
    return std::nullopt;
  }
  CellMask taken = 0;
  for (const SeatConfig& config : design.seatData) {
    const int n = config.seatNumber;
    // A double seat covers cells n and n - 1, so n must not be in column 0, where n - 1 lies
    // outside the row. With 4 columns, 5 takes 5 and 4, but 4 is refused.
    const bool fits = n >= 0 && n < level.Cells() && (!config.doubleSeat || n % level.col != 0);
    const CellMask cells = fits ? CellBit(n) | (config.doubleSeat ? CellBit(n - 1) : 0) : 0;
    if (!fits || (cells & taken) != 0) {
      why = fmt::format("seat {} does not fit the board or shares a cell", n);
      return std::nullopt;
    }
    taken |= cells;
    level.seats.push_back({n, config.staticSeat, config.doubleSeat, config.colorNumber});
  }
  for (const CustomerF& customer : design.customerSiralistesi)
    level.queue1.push_back(customer.customerSiralistesi);
  for (const CustomerF& customer : design.customerSiralistesi2)
    level.queue2.push_back(customer.customerSiralistesi);
  return level;
}

}  // namespace game::levels
