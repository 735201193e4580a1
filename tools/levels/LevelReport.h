#pragma once

#include <string>
#include <vector>

#include "levels/LevelAnalysis.h"

namespace game::levels {

/// Solves levels [first, last) of the catalogue on `jobs` threads; one analysis per level,
/// in order.
std::vector<LevelAnalysis> AnalyseLevels(const LevelAssets& assets, std::size_t first,
                                         std::size_t last, const AnalysisOptions& options,
                                         int jobs);

/// The table header and one line per level: layout, seats, colours, passengers per queue,
/// fewest moves, states searched, solve time, the time a player needs against totalTime,
/// and what the level's booster saves.
std::string ReportHeader(double moveSeconds);
std::string ReportLine(const LevelAssets& assets, const LevelAnalysis& analysis);

/// The solution as simulator lines ("drag SEAT_NUMBER AREA_INDEX"), each followed by the
/// board after its pass as '#' comment lines; the starting board first.
std::string SolutionScript(const LevelAssets& assets, const LevelAnalysis& analysis);

}  // namespace game::levels
