#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/records/LevelRecords.h"
#include "game/records/RecordReading.h"

namespace game {

/// Reads the level catalogue ({"levelDesignList": [...]}). Every field of every record
/// must be present with its authored name and kind; unknown fields are problems too, so a
/// misspelt name never falls back to a default unnoticed. Problems read
/// "LevelData: level 7 (levelDesignList[6]).seatData[2].seatNumber: ...".
ReadResult<LevelData> ReadLevelData(std::string_view jsonText);

/// Reads the passenger looks ({"customerConfigs": [...]}). A Material must be a plain
/// asset name (letters, digits, '_', '-', '.'; no folders), since it becomes a path.
ReadResult<CustomerConfigs> ReadCustomerConfigs(std::string_view jsonText);

/// "level 7 (levelDesignList[6])": how problems name the design at index.
std::string LevelDesignLocation(std::size_t index);

/// True for a name that stays a single file name inside its asset folder.
bool IsPlainAssetName(std::string_view name);

}  // namespace game
