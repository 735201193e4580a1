#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DRSeatPanel.h"
#include "game/records/LevelRecords.h"

namespace game::levels {

/// The level designs in their hand-edited form: one block per level, the bus drawn as the
/// player sees it (row 0 on top, column 0 — the door side — on the right, the extra
/// column on the left):
///
///   level 3
///   layout 0            # seat panel number
///   mode normal         # normal | hard | superhard
///   time 60             # seconds
///   queue1 1 1 2 2      # colours, front first; "C/V" picks look variant V
///   queue2 3 3          # may be left out
///   board
///     ## .. .. ..
///     ## s2 s2 ..
///     ## d1 d1 S3
///
/// Cells: ".." floor, "##" the locked extra column, "sC" single seat, "SC" static single,
/// "dC dC" a double seat (its two halves side by side), "DC DC" a static double, C the
/// colour 0..9. Seats enter the panel's list in seat-number order. Passengers without a
/// variant get 0, 1, 2, 0, … per colour, so that neighbours of a colour look different.
/// '#' after a space starts a comment.
struct LevelSource {
  std::vector<LevelDesign> designs;
  std::vector<std::string> problems;  // "levels.txt line 12: ..."
  bool Ok() const { return problems.empty(); }
};

/// Reads the source; boards are checked against their layout's rows and columns.
LevelSource ReadLevelSource(std::string_view text, const std::map<int, DRSeatPanel>& layouts,
                            std::string_view fileLabel = "levels");

/// Writes designs back in the source form (the inverse of ReadLevelSource).
std::string WriteLevelSource(const std::vector<LevelDesign>& designs,
                             const std::map<int, DRSeatPanel>& layouts);

/// The catalogue as the game's JSON asset, fields in their authored order.
std::string WriteLevelDataJson(const LevelData& levels);

/// "normal", "hard", "superhard" for 0, 1, 2.
std::string_view ModeName(int levelDifficulty);

}  // namespace game::levels
