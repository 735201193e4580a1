#pragma once

#include <optional>
#include <string>

#include "game/data/DRSeatPanel.h"
#include "game/records/LevelRecords.h"
#include "levels/SolverTypes.h"

namespace game::levels {

/// Builds the solver's view of a design on its layout; none (with why) when the design
/// does not fit the solver's limits (cells, seats, queue lengths) or its seats do not fit
/// the board. Structural checks of the catalogue come first; this only guards the packing.
std::optional<SolverLevel> MakeSolverLevel(const LevelDesign& design, const DRSeatPanel& layout,
                                           std::string& why);

}  // namespace game::levels
