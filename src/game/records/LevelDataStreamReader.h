#pragma once

#include <optional>
#include <string_view>

#include "game/records/LevelRecords.h"

namespace game {

/// Reads a faultless level catalogue in one pass over the text, event by event, straight
/// into the records, without building a JSON document first. It gives the same records as
/// the field-by-field reader, and declines (no value) at the first thing out of the
/// ordinary: a parse error, an unknown, missing or repeated field, a value of the wrong
/// kind or outside its range. ReadLevelData then reads the text again with the full reader,
/// which names every problem.
std::optional<LevelData> ReadFaultlessLevelData(std::string_view jsonText);

}  // namespace game
