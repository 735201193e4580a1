#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/data/DRSeatPanel.h"
#include "game/records/LevelRecords.h"

namespace game {

/// Finds a "SeatPanel" row by Id; nullptr when the table has none.
using SeatPanelRowLookup = std::function<const DRSeatPanel*(int rowId)>;

/// Checks a whole catalogue against the bus layouts and the passenger looks and returns
/// every problem found (empty when the catalogue is sound), each naming its place as
/// "LevelData: level 7 (levelDesignList[6]).seatData[2].seatNumber: ...". Per level:
/// the layout has a "SeatPanel" row that is not one of the fixed entity rows 13 … 17;
/// every seat stands on a cell of the layout, a double seat not in column 0; no two seats
/// share a cell; every passenger's colour and variant have a look; the difficulty is 0, 1
/// or 2; the time limit is not negative.
std::vector<std::string> ValidateLevelCatalogue(const LevelData& levels,
                                                const CustomerConfigs& looks,
                                                const SeatPanelRowLookup& seatPanelRows);

}  // namespace game
