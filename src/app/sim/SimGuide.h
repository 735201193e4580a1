#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "game/board/GuideMove.h"

namespace game {
class HeadlessSession;
}  // namespace game

namespace game::sim {

/// The state line's view of the HUD's guide: the caption shown (its topic, or null), what
/// the hand points at ("move", "button" or null), the move found (seat, slot, queue) and
/// "captionClear": whether the caption stays clear of the screen cells of that move, or of
/// every cell of the bus when no move was found (null when no caption shows). The overlap
/// is measured here, from the caption's rectangle and the bus's seat areas, independently
/// of how the guide placed it. Also "seen": the topics
/// the settings remember as seen.
nlohmann::ordered_json GuideJson(HeadlessSession& session);

/// The state line's view of the hint: "shown" (the automatic hint is up), "searching",
/// "says" ("move", "noWin", "noTime" or null), the move ("seat", "slot", "moves": the
/// fewest moves to a win, this one included) or null, "booster" the line names (or
/// null), "line" the text shown in the caption's place (or null), and "idle", the
/// seconds since the last touch.
nlohmann::ordered_json HintJson(HeadlessSession& session);

/// True when a HUD is open and its hint search has answered for the board as it stands.
bool HintAnswered(HeadlessSession& session);

/// The move the HUD's guide has found on the board as it stands, if a HUD is open.
std::optional<GuideMove> GuideMoveShown(HeadlessSession& session);

}  // namespace game::sim
